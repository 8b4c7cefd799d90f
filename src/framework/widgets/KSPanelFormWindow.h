#pragma once
#include "framework/FormConfig.h"

#include <QDialog>
#include <functional>

// The pop-up window of a TKSPanelForm. It runs the window events its panel form hands it, and keeps the key
// handlers: with KeyPreview it sees every key before the focused control of the window.
class TKSPanelFormWindow : public QDialog
{
    Q_OBJECT
public:
    explicit TKSPanelFormWindow(QWidget* owner);
    ~TKSPanelFormWindow() override;

    std::function<void()> OnActivate, OnDeactivate, OnShow, OnHide, OnResize, OnClose, OnDestroy;
    std::function<void(bool& podeFechar)> OnCloseQuery;

    bool KeyPreview = false;
    // A handler that sets the key to 0 (or the character to '\0') consumes it.
    std::function<void(int& tecla, Qt::KeyboardModifiers modificadores)> OnKeyDown, OnKeyUp;
    std::function<void(QChar& tecla)> OnKeyPress;

    // Caption, transparency, border, border icons, stacking and position of the settings.
    void AplicarConfig(const TFormConfig& config);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* objeto, QEvent* event) override;

private:
    // Runs the key handlers; true when they consumed the key.
    bool tratarTecla(QKeyEvent* event);
    // With KeyPreview, whether the window has already seen the keys of the focused control.
    bool previstaPelaJanela() const;
    void posicionar(TPosition posicao);
};
