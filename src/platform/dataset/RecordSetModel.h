#pragma once

#include <QAbstractTableModel>
#include <QPointer>
#include <QStringList>
#include <QVector>

class RecordSet;

// Read-only table view of a record set's visible rows, in its index order, for grids. One column per non-DataSet
// field, or the fields named by setColumns. DisplayRole is the record set's text of the value (asString);
// Qt::UserRole is the stored QVariant. Follows every change of the record set.
class RecordSetModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RecordSetModel(RecordSet* recordSet = nullptr, QObject* parent = nullptr);

    void setRecordSet(RecordSet* recordSet);
    RecordSet* recordSet() const;
    // Fields shown, in order, with their header titles (a missing title shows the field name). Empty: every field.
    void setColumns(const QStringList& fields, const QStringList& titles = {});
    // While suspended (the record set is being filled on another thread) the grid shows no rows and follows no
    // change; resuming shows the record set as it is then.
    void suspend(bool suspended);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    void refresh();
    void resolveColumns();

    QPointer<RecordSet> m_recordSet;
    bool m_suspended = false;
    QStringList m_columnFields;      // as given by setColumns
    QStringList m_columnTitles;
    QVector<int> m_shownColumns;     // record-set column per model column; -1 for a field the set lacks
    QStringList m_shownTitles;
};
