/*
 * Keeps the records of a query, or of an empty set, in memory as an open dataset with a cursor,
 * editing, an index order, a filter, sums and a change log. The set owns each row in m_rows.
 * m_view holds pointers to the rows that pass the filter, sorted by the index columns with the
 * append sequence as the last key, and the cursor is a position in m_view. Edit and insert work on
 * the copy in m_buffer, and only post writes it back and puts the row at its place in the view.
 * Navigation and most operations post a pending edit first. Each logged change takes the next
 * change number, so pending changes come back in the order of their first change.
 */
#include "platform/dataset/RecordSet.h"

#include "platform/dataset/FieldConversion.h"
#include "platform/dataset/FieldOrder.h"
#include "platform/dataset/FieldText.h"
#include "platform/dataset/RecordSetError.h"
#include "platform/db/Query.h"

#include <algorithm>

struct RecordSet::Row {
    quint64 sequence = 0;                                 // append order; the index's last key
    QVector<QVariant> values;
    // Only post and remove, and only while logging is on, move a row out of Unchanged. An Inserted
    // row never becomes Modified.
    enum class Status { Unchanged, Inserted, Modified } status = Status::Unchanged;
    quint64 firstChange = 0;                              // order of the first logged change
    QVector<QVariant> original;                           // Modified: values as loaded
    std::vector<std::unique_ptr<RecordSet>> nested;       // by column, created on first use
};

namespace {

// Points the set's value() at one row for the length of a filter test.
class FilterScope {
public:
    // Used by passesFilter on m_filterValues. The destructor clears the slot even when the
    // predicate throws, so value() goes back to reading the current row.
    FilterScope(const QVector<QVariant>*& slot, const QVector<QVariant>* values) : m_slot(slot) { m_slot = values; }
    ~FilterScope() { m_slot = nullptr; }
    FilterScope(const FilterScope&) = delete;
    FilterScope& operator=(const FilterScope&) = delete;

private:
    const QVector<QVariant>*& m_slot;
};

} // namespace

RecordSet::RecordSet(QObject* parent) : QObject(parent) {}

RecordSet::~RecordSet() = default;

void RecordSet::fail(const QString& message) const
{
    // Nested sets are named after their field, so their errors carry the field name as a prefix.
    throw RecordSetError(objectName().isEmpty() ? message : objectName() + QStringLiteral(": ") + message);
}

// ---------------------------------------------------------------------------------------------------- structure

void RecordSet::checkStructureChangeable() const
{
    // Each row's value vector is sized to the field list, so the list must not change while rows
    // exist.
    if (m_active)
        fail(QStringLiteral("Não é possível alterar os campos com o conjunto de dados aberto."));
}

void RecordSet::clearFields()
{
    checkStructureChangeable();
    m_fields.clear();
    m_fieldIndex.clear();
}

void RecordSet::addField(const FieldDef& def)
{
    checkStructureChangeable();
    // Names are keyed in upper case, so "Nome" and "NOME" clash. The index value is the field's
    // position in m_fields.
    const QString key = def.name.toUpper();
    if (def.name.isEmpty() || m_fieldIndex.contains(key))
        fail(QStringLiteral("Nome de campo \"%1\" vazio ou repetido.").arg(def.name));
    m_fieldIndex.insert(key, int(m_fields.size()));
    m_fields.append(def);
}

const QList<FieldDef>& RecordSet::fieldDefs() const { return m_fields; }

int RecordSet::fieldIndex(const QString& name) const { return m_fieldIndex.value(name.toUpper(), -1); }

// Unlike fieldIndex, an unknown name throws instead of returning -1.
int RecordSet::column(const QString& field) const
{
    const int c = fieldIndex(field);
    if (c < 0)
        fail(QStringLiteral("Campo '%1' não encontrado.").arg(field));
    return c;
}

// "A; B;;C" gives the columns of A, B and C. Empty and blank entries are skipped, names are
// trimmed, each must exist, and a repeated name is kept twice.
QVector<int> RecordSet::columns(const QString& names) const
{
    QVector<int> result;
    for (const QString& name : names.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        if (!name.trimmed().isEmpty())
            result.append(column(name.trimmed()));
    }
    return result;
}

void RecordSet::createDataSet()
{
    if (m_fields.isEmpty())
        fail(QStringLiteral("Nenhum campo definido para o conjunto de dados."));
    replaceRows({});
}

// close() must come first, because clearFields and addField throw while the set is open.
void RecordSet::loadFrom(const Query& query)
{
    close();
    clearFields();
    for (const FieldDef& def : query.fields())
        addField(def);
    fillFrom(query);
}

// The set keeps its own field list and takes query columns by name. Nested-set fields get -1 and
// so are never read from the query.
void RecordSet::fillFrom(const Query& query)
{
    if (m_fields.isEmpty())
        fail(QStringLiteral("Nenhum campo definido para o conjunto de dados."));
    QVector<int> sourceColumns;
    for (const FieldDef& def : m_fields)
        sourceColumns.append(def.type == FieldType::DataSet ? -1 : query.fieldIndex(def.name));
    std::vector<std::unique_ptr<Row>> rows;
    rows.reserve(size_t(query.rows().size()));
    for (const QVector<QVariant>& source : query.rows())
        rows.push_back(rowFromQuery(source, sourceColumns));
    replaceRows(std::move(rows));
}

std::unique_ptr<RecordSet::Row> RecordSet::rowFromQuery(const QVector<QVariant>& source,
                                                        const QVector<int>& sourceColumns)
{
    std::unique_ptr<Row> row = newRow();
    for (int c = 0; c < m_fields.size(); ++c) {
        // Any source index outside the row, including -1, leaves the field null as newRow made it.
        if (sourceColumns[c] >= 0 && sourceColumns[c] < source.size())
            row->values[c] = toFieldValue(m_fields[c], source[sourceColumns[c]]);
    }
    return row;
}

// Opens the set on the given rows, back in browse state at the first row with a clean change log.
void RecordSet::replaceRows(std::vector<std::unique_ptr<Row>> rows)
{
    // The index names are resolved before any state changes, so an unknown name throws with the
    // set as it was.
    const QVector<int> indexColumns = columns(m_indexNames);
    m_editRow = nullptr;
    m_insertRow.reset();
    m_buffer.clear();
    m_rows = std::move(rows);
    m_indexColumns = indexColumns;
    m_active = true;
    m_state = State::Browse;
    m_changeCount = 0;
    m_deleted.clear();
    // rebuildView already places the cursor. The setCursor call then sets bof and emits
    // cursorMoved.
    rebuildView(nullptr);
    setCursor(m_view.isEmpty() ? -1 : 0, true, m_view.isEmpty());
    emit dataChanged();
}

bool RecordSet::isActive() const { return m_active; }

void RecordSet::close()
{
    // A closed set is left alone. Closing keeps the field definitions, so createDataSet or
    // fillFrom can reopen it.
    if (!m_active)
        return;
    m_editRow = nullptr;
    m_insertRow.reset();
    m_buffer.clear();
    m_rows.clear();
    m_view.clear();
    m_active = false;
    m_state = State::Inactive;
    m_cursor = -1;
    m_bof = m_eof = true;
    m_changeCount = 0;
    m_deleted.clear();
    m_aggregatesStale = true;
    emit dataChanged();
    emit cursorMoved();
}

void RecordSet::emptyDataSet()
{
    checkActive();
    replaceRows({});
}

std::unique_ptr<RecordSet::Row> RecordSet::newRow()
{
    auto row = std::make_unique<Row>();
    // Sequences keep rising over the set's life, including for inserts that are later cancelled,
    // so no two rows share one.
    row->sequence = m_nextSequence++;
    row->values.resize(m_fields.size());
    return row;
}

// ---------------------------------------------------------------------------------------------------- navigation

void RecordSet::checkActive() const
{
    if (!m_active)
        fail(QStringLiteral("Não é possível realizar esta operação com o conjunto de dados fechado."));
}

void RecordSet::checkBrowseMode()
{
    checkActive();
    // A pending edit is posted, and not discarded. If post throws, for example over a required
    // field, the caller's operation throws too and the set stays in edit state.
    if (m_state == State::Edit || m_state == State::Insert)
        post();
}

void RecordSet::setCursor(int index, bool bof, bool eof)
{
    m_cursor = index;
    m_bof = bof;
    m_eof = eof;
    emit cursorMoved();
}

int RecordSet::recordCount() const { return m_active ? int(m_view.size()) : 0; }

bool RecordSet::isEmpty() const { return recordCount() == 0; }

void RecordSet::first()
{
    checkBrowseMode();
    // On an empty view the cursor is -1 and both bof and eof are true.
    setCursor(m_view.isEmpty() ? -1 : 0, true, m_view.isEmpty());
}

void RecordSet::last()
{
    checkBrowseMode();
    // On an empty view, size() - 1 gives -1 with bof set.
    setCursor(int(m_view.size()) - 1, m_view.isEmpty(), true);
}

void RecordSet::next()
{
    checkBrowseMode();
    // Moving past the last row keeps the cursor there and sets eof. With 3 rows at index 2, the
    // cursor stays at 2.
    if (m_cursor + 1 < m_view.size())
        setCursor(m_cursor + 1, false, false);
    else
        setCursor(m_cursor, m_view.isEmpty(), true);
}

void RecordSet::prior()
{
    checkBrowseMode();
    if (m_cursor > 0)
        setCursor(m_cursor - 1, false, false);
    else
        setCursor(m_cursor, true, m_view.isEmpty());
}

bool RecordSet::eof() const { return !m_active || m_eof; }

bool RecordSet::bof() const { return !m_active || m_bof; }

// Record numbers are 1-based, so an empty open set gives 0.
int RecordSet::recNo() const { return m_active ? m_cursor + 1 : 0; }

void RecordSet::setRecNo(int recNo)
{
    checkBrowseMode();
    // A number outside 1..recordCount leaves the cursor where it is.
    if (recNo >= 1 && recNo <= m_view.size())
        setCursor(recNo - 1, false, false);
}

// ---------------------------------------------------------------------------------------------------- reading

const QVector<QVariant>* RecordSet::currentValues() const
{
    // The row under a filter test comes first, so inside a predicate value() reads that row even
    // while a buffer is being edited. The edit buffer comes next, then the cursor row.
    if (m_filterValues)
        return m_filterValues;
    if (m_state == State::Edit || m_state == State::Insert)
        return &m_buffer;
    return m_cursor >= 0 ? &m_view[m_cursor]->values : nullptr;
}

QVariant RecordSet::value(int column) const
{
    checkActive();
    if (column < 0 || column >= m_fields.size())
        fail(QStringLiteral("Coluna %1 inexistente.").arg(column));
    const QVector<QVariant>* values = currentValues();
    // With no current row, as in an empty view, every field reads as null.
    return values ? values->at(column) : QVariant();
}

QVariant RecordSet::value(const QString& field) const { return value(column(field)); }

// toFieldValue stores empty text as null, so a field set to "" also reads as null here.
bool RecordSet::isNull(const QString& field) const { return !value(field).isValid(); }

QString RecordSet::asString(const QString& field) const { return valueText(value(field)); }

int RecordSet::asInteger(const QString& field) const
{
    const int c = column(field);
    return storedAsInteger(m_fields[c], value(c));
}

double RecordSet::asFloat(const QString& field) const
{
    const int c = column(field);
    return storedAsFloat(m_fields[c], value(c));
}

Decimal RecordSet::asDecimal(const QString& field) const
{
    const int c = column(field);
    return storedAsDecimal(m_fields[c], value(c));
}

QDateTime RecordSet::asDateTime(const QString& field) const
{
    const int c = column(field);
    return storedAsDateTime(m_fields[c], value(c));
}

QVariant RecordSet::valueAt(int row, int column) const
{
    // Reads posted values of a view row straight off, ignoring the cursor and any edit buffer.
    // Out-of-range positions give null instead of throwing.
    if (!m_active || row < 0 || row >= m_view.size() || column < 0 || column >= m_fields.size())
        return QVariant();
    return m_view[row]->values[column];
}

QString RecordSet::textAt(int row, int column) const { return valueText(valueAt(row, column)); }

// ---------------------------------------------------------------------------------------------------- editing

RecordSet::State RecordSet::state() const { return m_state; }

void RecordSet::append()
{
    checkBrowseMode();
    // The new row stays outside m_rows and m_view until post, so cancel only has to drop it.
    m_insertRow = newRow();
    m_buffer = m_insertRow->values;
    m_state = State::Insert;
    emit stateChanged();
}

void RecordSet::edit()
{
    checkActive();
    // A second edit() keeps the buffer that is already being edited.
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    // Editing an empty set starts an insert instead.
    if (m_view.isEmpty()) {
        append();
        return;
    }
    m_editRow = m_view[m_cursor];
    m_buffer = m_editRow->values;
    m_state = State::Edit;
    emit stateChanged();
}

void RecordSet::setValue(int column, const QVariant& v)
{
    checkActive();
    if (m_state != State::Edit && m_state != State::Insert)
        fail(QStringLiteral("O conjunto de dados não está em modo de edição ou inclusão."));
    if (column < 0 || column >= m_fields.size())
        fail(QStringLiteral("Coluna %1 inexistente.").arg(column));
    // Values are converted on the way in, so the buffer always holds stored types. A failed
    // conversion throws and leaves that column unchanged.
    m_buffer[column] = toFieldValue(m_fields[column], v);
}

void RecordSet::setValue(const QString& field, const QVariant& v) { setValue(column(field), v); }

void RecordSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    for (int c = 0; c < m_fields.size(); ++c) {
        // Nested-set columns hold no value and are exempt from the required check. A failure
        // throws with the buffer and state kept.
        if (m_fields[c].required && m_fields[c].type != FieldType::DataSet && !m_buffer[c].isValid())
            fail(QStringLiteral("Campo '%1' deve ter um valor.").arg(m_fields[c].name));
    }
    Row* row = nullptr;
    if (m_state == State::Insert) {
        row = m_insertRow.get();
        // The raw pointer is taken before the move, because m_insertRow is empty afterward.
        m_rows.push_back(std::move(m_insertRow));
        if (m_logChanges) {
            row->status = Row::Status::Inserted;
            row->firstChange = m_nextChange++;
        }
    } else {
        row = m_editRow;
        // The edited row leaves the view so that placeInView can put it back where its new key
        // values sort.
        m_view.removeAt(m_cursor);
        m_editRow = nullptr;
        // Only the first change of a row records its original values and change number. Later
        // edits of a Modified row, and edits of an Inserted row, keep them.
        if (m_logChanges && row->status == Row::Status::Unchanged) {
            row->status = Row::Status::Modified;
            row->firstChange = m_nextChange++;
            // This must precede the assignment below, or the loaded values would be lost.
            row->original = row->values;
        }
    }
    row->values = m_buffer;
    m_buffer.clear();
    m_state = State::Browse;
    // Every logged post counts, including a repeat edit of the same row.
    if (m_logChanges)
        ++m_changeCount;
    placeInView(row);
    m_aggregatesStale = true;
    emit dataChanged();
    emit stateChanged();
}

// Puts a posted row at its index place and the cursor on it; a row the filter rejects leaves the view and the
// cursor stays where it was (within the remaining rows).
void RecordSet::placeInView(Row* row)
{
    const int previous = m_cursor;
    if (passesFilter(*row)) {
        // Sequence is the last key, so among equal keys a new row goes last. With no index, an
        // edited row returns to its old slot: from sequences [1,5], the row with sequence 3 goes
        // in at position 1.
        const auto at = std::upper_bound(m_view.begin(), m_view.end(), row,
                                         [this](const Row* a, const Row* b) { return precedes(a, b); });
        const int position = int(at - m_view.begin());
        m_view.insert(position, row);
        setCursor(position, false, false);
        return;
    }
    // If the filter rejects the row, the old position is clamped to the shorter view: a cursor at
    // 4 with 4 rows left moves to 3.
    const int stay = std::min<int>(previous, int(m_view.size()) - 1);
    setCursor(stay, m_view.isEmpty(), m_view.isEmpty());
}

void RecordSet::cancel()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    // Edits live only in the buffer, so dropping it leaves the posted row untouched.
    m_insertRow.reset();
    m_editRow = nullptr;
    m_buffer.clear();
    m_state = State::Browse;
    emit stateChanged();
}

void RecordSet::remove()
{
    checkActive();
    // Removing an unposted insert just discards it.
    if (m_state == State::Insert) {
        cancel();
        return;
    }
    // A pending edit is discarded, not posted, before the row is deleted.
    cancel();
    if (m_view.isEmpty())
        fail(QStringLiteral("Não é possível excluir: o conjunto de dados está vazio."));
    Row* row = m_view[m_cursor];
    m_view.removeAt(m_cursor);
    if (m_logChanges) {
        ++m_changeCount;
        // A modified row is logged with its loaded values and its first change number, so the
        // deletion takes that modification's place. An Inserted row logs nothing, yet still counts
        // as a change.
        if (row->status == Row::Status::Modified)
            m_deleted.emplace_back(row->firstChange, row->original);
        else if (row->status == Row::Status::Unchanged)
            m_deleted.emplace_back(m_nextChange++, row->values);
    }
    // Erasing the owning pointer destroys the row and its nested sets. This happens only after the
    // view has dropped its pointer to it.
    m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(), [row](const auto& r) { return r.get() == row; }));
    const int stay = std::min<int>(m_cursor, int(m_view.size()) - 1);
    setCursor(stay, m_view.isEmpty(), m_view.isEmpty());
    m_aggregatesStale = true;
    emit dataChanged();
}

void RecordSet::appendRecord(const QVariantList& values)
{
    checkActive();
    // Fewer values than fields are allowed, and the trailing fields stay null.
    if (values.size() > m_fields.size())
        fail(QStringLiteral("%1 valores para %2 campos.").arg(values.size()).arg(m_fields.size()));
    append();
    try {
        for (int c = 0; c < values.size(); ++c) {
            // Nested-set columns receive only non-null values.
            if (m_fields[c].type != FieldType::DataSet || values[c].isValid())
                setValue(c, values[c]);
        }
        post();
    } catch (...) {
        // Any failure, in setValue or in post, drops the half-built insert before the exception
        // propagates, so the set is back in browse state.
        cancel();
        throw;
    }
}

// ---------------------------------------------------------------------------------------------------- index and filter

bool RecordSet::precedes(const Row* a, const Row* b) const
{
    // Index columns are compared in order and the unique sequence breaks ties. No two rows are
    // ever equal, so sort and upper_bound get a strict order.
    for (int c : m_indexColumns) {
        const int order = compareStored(m_fields[c].type, a->values[c], b->values[c]);
        if (order != 0)
            return order < 0;
    }
    return a->sequence < b->sequence;
}

bool RecordSet::passesFilter(const Row& row) const
{
    // Filtering applies only when it is switched on and a predicate is set.
    if (!m_filtered || !m_filter)
        return true;
    FilterScope scope(m_filterValues, &row.values);
    return m_filter(*this);
}

// Recomputes the visible rows; the cursor stays on `keep` when it is still visible.
void RecordSet::rebuildView(const Row* keep)
{
    m_view.clear();
    m_view.reserve(qsizetype(m_rows.size()));
    for (const auto& row : m_rows) {
        if (passesFilter(*row))
            m_view.append(row.get());
    }
    // Without index columns, rows keep their m_rows order.
    if (!m_indexColumns.isEmpty())
        std::sort(m_view.begin(), m_view.end(), [this](const Row* a, const Row* b) { return precedes(a, b); });
    m_aggregatesStale = true;
    // QVector<Row*>::indexOf takes a Row*, hence the const_cast. When the row is found, only the
    // position changes and bof and eof keep their values.
    const int position = keep ? int(m_view.indexOf(const_cast<Row*>(keep))) : -1;
    if (position >= 0) {
        m_cursor = position;
    } else {
        m_cursor = m_view.isEmpty() ? -1 : 0;
        m_bof = true;
        m_eof = m_view.isEmpty();
    }
}

void RecordSet::setIndexFieldNames(const QString& names)
{
    if (!m_active) {
        // A closed set stores the names unchecked. replaceRows resolves them when the set opens
        // and throws on an unknown one.
        m_indexNames = names;
        return;
    }
    checkBrowseMode();
    // Names are resolved before anything is assigned, so an unknown name throws with the old index
    // still in force.
    m_indexColumns = columns(names);
    m_indexNames = names;
    const Row* current = m_cursor >= 0 ? m_view[m_cursor] : nullptr;
    rebuildView(current);
    emit dataChanged();
    emit cursorMoved();
}

QString RecordSet::indexFieldNames() const { return m_indexNames; }

bool RecordSet::locate(const QString& fields, const QVariantList& values, int options)
{
    checkBrowseMode();
    const QVector<int> keyColumns = columns(fields);
    if (keyColumns.size() != values.size())
        fail(QStringLiteral("Localização com %1 campos e %2 valores.").arg(keyColumns.size()).arg(values.size()));
    QVector<QVariant> wanted;
    for (int i = 0; i < keyColumns.size(); ++i) {
        const FieldDef& def = m_fields[keyColumns[i]];
        if (isTextField(def.type)) {
            // Non-text keys for text fields are compared by their display text, so integer 42
            // looks for "42" and a Decimal uses its comma form.
            const QString text = values[i].metaType().id() == QMetaType::QString ? values[i].toString()
                                                                                   : valueText(values[i]);
            // An empty key becomes null and so finds only rows with a null value.
            wanted.append(text.isEmpty() ? QVariant() : QVariant(text));
        } else {
            wanted.append(toFieldValue(def, values[i]));
        }
    }
    const bool caseInsensitive = options & CaseInsensitive;
    const bool partialKey = options & PartialKey;
    // The scan runs in view order, so the first matching row under the current index and filter
    // wins. Without a match the cursor stays and the result is false.
    for (int r = 0; r < m_view.size(); ++r) {
        const QVector<QVariant>& rowValues = m_view[r]->values;
        bool match = true;
        for (int i = 0; i < keyColumns.size() && match; ++i) {
            const int c = keyColumns[i];
            match = matchesStored(m_fields[c].type, rowValues[c], wanted[i], caseInsensitive, partialKey);
        }
        if (match) {
            setCursor(r, false, false);
            return true;
        }
    }
    return false;
}

void RecordSet::setFilter(std::function<bool(const RecordSet& rowView)> predicate)
{
    if (m_active)
        checkBrowseMode();
    m_filter = std::move(predicate);
    // While filtering is off, the predicate is only stored. A rebuild puts the cursor on the first
    // row.
    if (m_active && m_filtered) {
        rebuildView(nullptr);
        setCursor(m_view.isEmpty() ? -1 : 0, true, m_view.isEmpty());
        emit dataChanged();
    }
}

void RecordSet::setFiltered(bool on)
{
    // Setting the same value does nothing, and in particular does not post a pending edit.
    if (on == m_filtered)
        return;
    if (m_active)
        checkBrowseMode();
    m_filtered = on;
    if (m_active) {
        rebuildView(nullptr);
        setCursor(m_view.isEmpty() ? -1 : 0, true, m_view.isEmpty());
        emit dataChanged();
    }
}

bool RecordSet::filtered() const { return m_filtered; }

// ---------------------------------------------------------------------------------------------------- aggregates

void RecordSet::addAggregate(const QString& name, const QString& expression)
{
    const AggregateDef def = parseAggregate(name, expression);
    const auto same = std::find_if(m_aggregates.begin(), m_aggregates.end(),
                                   [&](const AggregateDef& a) { return a.name.compare(name, Qt::CaseInsensitive) == 0; });
    // A name already present, in any case, is replaced in place, so its position in the value
    // cache stays the same.
    if (same != m_aggregates.end())
        *same = def;
    else
        m_aggregates.append(def);
    m_aggregatesStale = true;
}

void RecordSet::recomputeAggregates() const
{
    QVector<QVariant> values;
    for (const AggregateDef& def : m_aggregates) {
        // The field is resolved at compute time, so an unknown field throws on the first read, not
        // when the sum is added.
        const int c = column(def.fieldName);
        FieldSum sum(m_fields[c]);
        // Only visible rows count, so the filter changes the sums.
        for (const Row* row : m_view)
            sum.add(row->values[c]);
        values.append(sum.result());
    }
    m_aggregateValues = values;
    m_aggregatesStale = false;
}

QVariant RecordSet::aggregate(const QString& name) const
{
    const auto it = std::find_if(m_aggregates.cbegin(), m_aggregates.cend(),
                                 [&](const AggregateDef& a) { return a.name.compare(name, Qt::CaseInsensitive) == 0; });
    if (it == m_aggregates.cend())
        fail(QStringLiteral("Agregado '%1' não encontrado.").arg(name));
    // An unknown name throws even on a closed set. A closed set then reads as null.
    if (!m_active)
        return QVariant();
    if (m_aggregatesStale)
        recomputeAggregates();
    // Values are computed in m_aggregates order, so the iterator's offset selects the matching
    // one.
    return m_aggregateValues[int(it - m_aggregates.cbegin())];
}

// ---------------------------------------------------------------------------------------------------- change log

void RecordSet::setLogChanges(bool on) { m_logChanges = on; }

bool RecordSet::logChanges() const { return m_logChanges; }

int RecordSet::changeCount() const { return m_changeCount; }

// Accepting the log resets statuses and drops deletions, but m_nextChange keeps counting, so later
// changes still sort after earlier ones.
void RecordSet::mergeChangeLog()
{
    m_changeCount = 0;
    m_deleted.clear();
    for (const auto& row : m_rows) {
        row->status = Row::Status::Unchanged;
        row->original.clear();
    }
}

QVector<RecordSet::Change> RecordSet::pendingChanges() const
{
    // Change numbers are unique: a deleted Modified row reuses its number, but the row itself is
    // gone. For example, editing A, inserting B and deleting C yields Modified A, Inserted B,
    // Deleted C.
    std::vector<std::pair<quint64, Change>> ordered;
    for (const auto& [order, values] : m_deleted)
        ordered.push_back({order, Change{Change::Deleted, values, {}}});
    for (const auto& row : m_rows) {
        if (row->status == Row::Status::Inserted)
            ordered.push_back({row->firstChange, Change{Change::Inserted, {}, row->values}});
        else if (row->status == Row::Status::Modified)
            ordered.push_back({row->firstChange, Change{Change::Modified, row->original, row->values}});
    }
    std::sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QVector<Change> changes;
    for (auto& entry : ordered)
        changes.append(std::move(entry.second));
    return changes;
}

// ---------------------------------------------------------------------------------------------------- nested sets

RecordSet::Row* RecordSet::currentRow() const
{
    switch (m_state) {
    // During an insert this is the unposted row, so nested sets filled in now go with it when it
    // is posted and are destroyed with it on cancel.
    case State::Insert: return m_insertRow.get();
    case State::Edit: return m_editRow;
    default: return m_cursor >= 0 ? m_view[m_cursor] : nullptr;
    }
}

RecordSet* RecordSet::nested(const QString& field)
{
    checkActive();
    const int c = column(field);
    if (m_fields[c].type != FieldType::DataSet)
        fail(QStringLiteral("O campo %1 não é um conjunto de dados aninhado.").arg(m_fields[c].name));
    Row* row = currentRow();
    if (!row)
        fail(QStringLiteral("Não há registro corrente para o conjunto de dados aninhado %1.").arg(m_fields[c].name));
    // The per-column slots are sized lazily, the first time any nested set of this row is used.
    if (row->nested.size() < size_t(m_fields.size()))
        row->nested.resize(size_t(m_fields.size()));
    std::unique_ptr<RecordSet>& detail = row->nested[size_t(c)];
    // Each row creates its nested set once per column: named after the field, given the child
    // field definitions and opened empty. The row owns the result, so the pointer is valid only
    // while the row lives.
    if (!detail) {
        auto created = std::make_unique<RecordSet>();
        created->setObjectName(m_fields[c].name);
        for (const FieldDef& child : m_fields[c].children)
            created->addField(child);
        created->createDataSet();
        detail = std::move(created);
    }
    return detail.get();
}
