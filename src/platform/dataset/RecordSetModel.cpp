/*
 * Shows a RecordSet's visible rows as a read-only Qt table, resetting the whole model whenever the
 * set signals dataChanged or is destroyed. resolveColumns maps each model column to a record-set
 * column, and data reads cells through textAt and valueAt using that map. suspend hides every row
 * until it is turned off, then shows the set as it is at that moment.
 */
#include "platform/dataset/RecordSetModel.h"

#include "platform/dataset/FieldConversion.h"
#include "platform/dataset/RecordSet.h"

RecordSetModel::RecordSetModel(RecordSet* recordSet, QObject* parent) : QAbstractTableModel(parent)
{
    setRecordSet(recordSet);
}

void RecordSetModel::setRecordSet(RecordSet* recordSet)
{
    // Drops the old set's connections so that a set no longer shown cannot reset this model.
    if (m_recordSet)
        disconnect(m_recordSet, nullptr, this, nullptr);
    beginResetModel();
    m_recordSet = recordSet;
    // Columns are resolved inside the reset, so views see the new columns and rows together.
    resolveColumns();
    endResetModel();
    if (m_recordSet) {
        connect(m_recordSet, &RecordSet::dataChanged, this, &RecordSetModel::refresh);
        // Since m_recordSet is a QPointer, the reset on destruction lets the grid let go of a set
        // that is gone.
        connect(m_recordSet, &QObject::destroyed, this, &RecordSetModel::refresh);
    }
}

RecordSet* RecordSetModel::recordSet() const { return m_recordSet; }

void RecordSetModel::setColumns(const QStringList& fields, const QStringList& titles)
{
    beginResetModel();
    m_columnFields = fields;
    m_columnTitles = titles;
    resolveColumns();
    endResetModel();
}

void RecordSetModel::suspend(bool suspended)
{
    beginResetModel();
    m_suspended = suspended;
    endResetModel();
    // refresh returns early while suspended, so it is called only on resume; fields may have
    // changed while the grid was hidden.
    if (!suspended)
        refresh();
}

// Rows, values, order and even the fields may have changed: a reset is cheap for the few hundred rows of a grid.
void RecordSetModel::refresh()
{
    if (m_suspended)
        return;
    beginResetModel();
    resolveColumns();
    endResetModel();
}

void RecordSetModel::resolveColumns()
{
    m_shownColumns.clear();
    m_shownTitles.clear();
    if (!m_recordSet)
        return;
    if (m_columnFields.isEmpty()) {
        const QList<FieldDef>& fields = m_recordSet->fieldDefs();
        for (int c = 0; c < fields.size(); ++c) {
            // DataSet fields hold a nested record set per row, so they get no column.
            if (fields[c].type != FieldType::DataSet) {
                m_shownColumns.append(c);
                m_shownTitles.append(fields[c].name);
            }
        }
        return;
    }
    for (int i = 0; i < m_columnFields.size(); ++i) {
        // An unknown name gives -1 and a column with empty cells; with fields {"CODE","X"} and
        // titles {"Code"} the headers read "Code" and "X".
        m_shownColumns.append(m_recordSet->fieldIndex(m_columnFields[i]));
        m_shownTitles.append(i < m_columnTitles.size() ? m_columnTitles[i] : m_columnFields[i]);
    }
}

int RecordSetModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() || !m_recordSet || m_suspended ? 0 : m_recordSet->recordCount();
}

int RecordSetModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_shownColumns.size());
}

QVariant RecordSetModel::data(const QModelIndex& index, int role) const
{
    if (!m_recordSet || m_suspended || !index.isValid() || index.column() >= m_shownColumns.size())
        return QVariant();
    const int column = m_shownColumns[index.column()];
    if (column < 0)
        return QVariant();
    switch (role) {
    // index.row() is the 0-based visible row, in index order, which is what textAt expects.
    case Qt::DisplayRole: return m_recordSet->textAt(index.row(), column);
    case Qt::UserRole: return m_recordSet->valueAt(index.row(), column);
    case Qt::TextAlignmentRole:
        // Numbers line up on the right, as in every grid of the system.
        if (isNumericField(m_recordSet->fieldDefs()[column].type))
            return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return QVariant();
    default: return QVariant();
    }
}

QVariant RecordSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < m_shownTitles.size())
        return m_shownTitles[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags RecordSetModel::flags(const QModelIndex& index) const
{
    // There is no ItemIsEditable flag, so views cannot edit cells.
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
