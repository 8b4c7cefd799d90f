#pragma once

#include "platform/dataset/Aggregate.h"
#include "platform/FieldType.h"
#include "platform/db/Decimal.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QVariant>
#include <QVector>
#include <functional>
#include <memory>
#include <vector>

class Query;

// The in-memory client dataset: named, typed fields; rows kept in append order and shown in index order, optionally
// filtered; one cursor with an edit buffer; live SUM aggregates; a change log that can be switched off; nested
// record sets per row for DataSet fields. Every failure throws RecordSetError.
//
// Values are stored in their field's type (see FieldType.h): setValue converts ("12" into an Integer field, an int
// into a Decimal field), cuts text to the field's size and rescales decimals to the field's scale. An empty text is
// stored as null. asString shows values as the workstation writes them (FieldText.h).
class RecordSet : public QObject {
    Q_OBJECT
public:
    explicit RecordSet(QObject* parent = nullptr);
    ~RecordSet() override;

    // structure (changeable only while closed)
    void clearFields();
    void addField(const FieldDef& def);
    const QList<FieldDef>& fieldDefs() const;
    int fieldIndex(const QString& name) const;            // -1 absent, case-insensitive
    void createDataSet();                                 // active and empty with the defined fields
    void loadFrom(const Query& query);                    // replaces fields and rows with the query's result; active
    // Replaces the rows with the query's rows but keeps this set's own fields, filled by column name (case-insensitive):
    // fields the query lacks stay null (in-memory fields such as a counter), columns without a field are ignored.
    void fillFrom(const Query& query);
    bool isActive() const;
    void close();                                         // no rows, not active, field defs kept
    void emptyDataSet();                                  // no rows, change log cleared

    // navigation (over visible rows: filter applied, in index order); moving posts a pending edit first
    int recordCount() const;
    bool isEmpty() const;
    void first();
    void last();
    void next();
    void prior();
    bool eof() const;
    bool bof() const;
    int recNo() const;                                    // 1-based; 0 when empty
    void setRecNo(int recNo);

    // current row (the edit buffer while editing)
    QVariant value(const QString& field) const;
    QVariant value(int column) const;
    bool isNull(const QString& field) const;
    QString asString(const QString& field) const;         // "" for null
    int asInteger(const QString& field) const;            // null reads 0; decimals and floats rounded
    double asFloat(const QString& field) const;
    Decimal asDecimal(const QString& field) const;
    QDateTime asDateTime(const QString& field) const;     // null reads as an invalid QDateTime

    // any visible row without moving the cursor (row 0-based in visible order), for views
    QVariant valueAt(int row, int column) const;
    QString textAt(int row, int column) const;

    // editing
    enum class State { Inactive, Browse, Edit, Insert };
    State state() const;
    void append();
    void edit();                                          // on an empty set: append
    void post();                                          // checks required fields; re-sorts, cursor follows the row
    void cancel();
    void remove();                                        // cursor goes to the next row (the previous at the end)
    void setValue(const QString& field, const QVariant& v); // converts to the field type; strings cut to size
    void setValue(int column, const QVariant& v);
    void appendRecord(const QVariantList& values);        // append + set in field order + post; cancelled on failure

    // index: rows ordered by the named fields ("A;B;C", ascending, nulls first, stable by append order)
    void setIndexFieldNames(const QString& names);
    QString indexFieldNames() const;

    // locate: first visible row (index order) whose fields equal the values; moves the cursor there when found
    enum LocateOption { NoOptions = 0, CaseInsensitive = 1, PartialKey = 2 };
    bool locate(const QString& fields, const QVariantList& values, int options = NoOptions);

    // filter: the predicate reads the row under test through value()/asString() of the set it receives
    void setFilter(std::function<bool(const RecordSet& rowView)> predicate);
    void setFiltered(bool on);                            // goes to the first visible row
    bool filtered() const;

    // live aggregates over the visible posted rows; expression "SUM(FIELD)"
    void addAggregate(const QString& name, const QString& expression);
    QVariant aggregate(const QString& name) const;        // null when no visible row has a value; Decimal for Decimal
                                                          // fields, qlonglong for integer fields, double for Float

    // change log
    void setLogChanges(bool on);
    bool logChanges() const;
    int changeCount() const;                              // posts and removals logged since the last merge
    void mergeChangeLog();
    // The net pending change of each row changed since loading or the last merge, in the order the rows were first
    // changed: a row inserted and removed again gives none; an edited row keeps its values as loaded.
    struct Change {
        enum Kind { Inserted, Modified, Deleted };
        Kind kind;
        QVector<QVariant> before;                         // Modified, Deleted: values as loaded (or merged)
        QVector<QVariant> after;                          // Inserted, Modified: values now
    };
    QVector<Change> pendingChanges() const;

    // nested record sets: a DataSet field holds, per row, its own RecordSet with the field's children as fields.
    // The detail set lives and dies with its row (also the row being inserted: cancelling the insert drops it);
    // cancelling an edit of the master does not undo changes made to its detail set.
    RecordSet* nested(const QString& field);              // the current row's detail set (active, created on first use)

signals:
    void dataChanged();     // rows, values or order changed
    void cursorMoved();
    void stateChanged();    // after edit(), append(), post() and cancel() changed the state

private:
    struct Row;

    [[noreturn]] void fail(const QString& message) const;
    int column(const QString& field) const;               // throws for an unknown field
    void checkActive() const;
    void checkBrowseMode();
    void checkStructureChangeable() const;
    const QVector<QVariant>* currentValues() const;
    Row* currentRow() const;
    QVector<int> columns(const QString& names) const;
    bool passesFilter(const Row& row) const;
    bool precedes(const Row* a, const Row* b) const;
    void rebuildView(const Row* keep);
    void placeInView(Row* row);
    void replaceRows(std::vector<std::unique_ptr<Row>> rows);
    std::unique_ptr<Row> newRow();
    std::unique_ptr<Row> rowFromQuery(const QVector<QVariant>& source, const QVector<int>& sourceColumns);
    void recomputeAggregates() const;
    void setCursor(int index, bool bof, bool eof);

    QList<FieldDef> m_fields;
    QHash<QString, int> m_fieldIndex;                     // upper-case name -> column
    bool m_active = false;
    State m_state = State::Inactive;
    std::vector<std::unique_ptr<Row>> m_rows;             // append order
    QVector<Row*> m_view;                                 // visible rows in index order
    int m_cursor = -1;                                    // position in m_view
    bool m_bof = true;
    bool m_eof = true;
    QVector<QVariant> m_buffer;                           // values being edited or inserted
    Row* m_editRow = nullptr;
    std::unique_ptr<Row> m_insertRow;
    quint64 m_nextSequence = 0;
    QString m_indexNames;
    QVector<int> m_indexColumns;
    std::function<bool(const RecordSet&)> m_filter;
    bool m_filtered = false;
    mutable const QVector<QVariant>* m_filterValues = nullptr; // row under the filter's test
    QList<AggregateDef> m_aggregates;
    mutable QVector<QVariant> m_aggregateValues;
    mutable bool m_aggregatesStale = true;
    bool m_logChanges = true;
    int m_changeCount = 0;
    quint64 m_nextChange = 0;
    std::vector<std::pair<quint64, QVector<QVariant>>> m_deleted;   // first change, values as loaded
};
