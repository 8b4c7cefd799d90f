#pragma once
#include <QObject>
#include <QVariant>

// The free number every component carries (tiles are 99, a field with 88889 swallows Enter), kept as a property.
inline int Tag(const QObject* objeto) { return objeto->property("Tag").toInt(); }
inline void SetTag(QObject* objeto, int tag) { objeto->setProperty("Tag", tag); }
