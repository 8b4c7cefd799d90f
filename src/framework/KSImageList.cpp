/*
 * Appends named pictures at the end and looks one up by a front-to-back scan.
 */
#include "framework/KSImageList.h"

TKSImageList::TKSImageList(QObject* parent) : QObject(parent) {}

int TKSImageList::IndexOfAction(const QString& action) const
{
    for (int i = 0; i < Images.size(); ++i)
        if (Images[i].Action() == action)
            return i;
    return -1;
}

int TKSImageList::Add(const QString& action, const QImage& image)
{
    TKSImageItem item;
    item.SetAction(action);
    item.Image = image;
    Images.append(item);
    return int(Images.size()) - 1;
}
