#pragma once
#include <QGuiApplication>

// Reports measure fonts and draw pages, which needs the GUI application object (offscreen in tests).
inline void garantirAplicacaoGrafica()
{
    if (QGuiApplication::instance())
        return;
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "reports_tests";
    static char* argv[] = {nome, nullptr};
    static QGuiApplication app(argc, argv);
}

// First base of a fixture whose members need the application object.
struct ComAplicacaoGrafica {
    ComAplicacaoGrafica() { garantirAplicacaoGrafica(); }
};
