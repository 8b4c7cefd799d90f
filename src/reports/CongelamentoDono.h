#pragma once
#include <QObject>

// Repainting of the owner window stays off while it prints, when the owner is a window.
class CongelamentoDono {
public:
    explicit CongelamentoDono(QObject* dono)
    {
        if (dono && dono->metaObject()->indexOfProperty("updatesEnabled") >= 0 && dono->property("updatesEnabled").toBool()) {
            dono->setProperty("updatesEnabled", false);
            m_dono = dono;
        }
    }
    ~CongelamentoDono()
    {
        if (m_dono)
            m_dono->setProperty("updatesEnabled", true);
    }
    CongelamentoDono(const CongelamentoDono&) = delete;
    CongelamentoDono& operator=(const CongelamentoDono&) = delete;

private:
    QObject* m_dono = nullptr;
};
