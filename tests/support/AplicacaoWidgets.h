#pragma once
#include <QApplication>

// The widget tests' application, created once per test program (the platform comes from QT_QPA_PLATFORM). It is
// never destroyed: at exit it would outlive the input devices the test events registered.
inline void garantirAplicacao()
{
    static int argc = 1;
    static char nome[] = "test_framework_widgets";
    static char* argv[] = {nome, nullptr};
    static QApplication* aplicacao = new QApplication(argc, argv);
    Q_UNUSED(aplicacao);
}
