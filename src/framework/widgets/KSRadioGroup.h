#pragma once
#include <QGroupBox>

// A radio group whose frame and caption can be left out (Borders false).
class TKSRadioGroup : public QGroupBox
{
    Q_OBJECT
public:
    explicit TKSRadioGroup(const QString& caption = {}, QWidget* parent = nullptr);

    bool Borders() const { return m_borders; }
    void SetBorders(bool borders);
    QString Caption() const { return m_caption; }
    void SetCaption(const QString& caption);

private:
    void aplicar();

    QString m_caption;
    bool m_borders = true;
};
