#pragma once
#include <QDate>
#include <QLineEdit>

// A date field that may be left empty: typed as dd/mm/yyyy through a mask. Empty means no date; text that is not
// a complete, existing date is reported as such instead of being taken for empty.
class CampoData : public QLineEdit
{
    Q_OBJECT
public:
    explicit CampoData(QWidget* parent = nullptr);

    bool Vazio() const;                 // no digit typed
    QDate Data() const;                 // invalid when empty or not a date
    void SetData(const QDate& data);    // an invalid date empties the field
};
