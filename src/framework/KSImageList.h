#pragma once
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

// One picture of a TKSImageList, known by its action name.
class TKSImageItem
{
public:
    // The name is kept upper-cased, so buttons find it whatever case their action is written in.
    QString Action() const { return m_action; }
    void SetAction(const QString& action) { m_action = action.toUpper(); }
    QString DisplayName() const { return m_action; }

    QString Caption;          // not used by the running system
    QImage Image;             // the PNG picture, a copy of its own
    int DisableContrast = 0;  // percentage by which the grey picture of a disabled button is brightened

private:
    QString m_action;
};

using TKSImageCollection = QList<TKSImageItem>;

// A list of named pictures for buttons. Width × Height is the picture area a linked button reserves, whatever the
// size of the picture drawn in it.
class TKSImageList : public QObject
{
    Q_OBJECT
public:
    explicit TKSImageList(QObject* parent = nullptr);

    TKSImageCollection Images;
    int Width = 16;
    int Height = 16;

    // Position of the first item whose action name equals `action` (already upper-case), or -1.
    int IndexOfAction(const QString& action) const;
    // Appends an item and returns its position.
    int Add(const QString& action, const QImage& image);
};
