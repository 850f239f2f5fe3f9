#pragma once

#include "core/state/loaded_provider.h"

#include <QStackedWidget>

class QLabel;
class Spinner;

// Shows one of three faces for a value that loads: a centred spinner while loading, "Error: "
// and the error when the load failed, else the content.
class AsyncView : public QStackedWidget {
    Q_OBJECT
public:
    enum class State { Loading, Error, Content };

    explicit AsyncView(QWidget* parent = nullptr);
    AsyncView(QWidget* content, QWidget* parent);

    // The content page; the view takes ownership and deletes the previous one.
    void setContent(QWidget* content);
    QWidget* content() const { return content_; }

    void showLoading();
    void showError(const QString& error);
    void showContent();

    // Shows what a loaded value's state calls for: the spinner only while nothing has loaded
    // yet, the error of a failed load, else the content, whose previous value stays during a
    // reload. True when the state holds a value for the content to show.
    template <typename T>
    bool follow(const LoadState<T>& load)
    {
        if (load.isLoading() && !load.value) {
            showLoading();
            return false;
        }
        if (load.isFailed()) {
            showError(load.error);
            return false;
        }
        if (!load.value)
            return false;
        showContent();
        return true;
    }

    State state() const { return state_; }
    QString errorText() const;

private:
    Spinner* spinner = nullptr;
    QWidget* loadingPage = nullptr;
    QLabel* errorLabel = nullptr;
    QWidget* content_ = nullptr;
    State state_ = State::Loading;
};

// An indeterminate circular progress indicator in the primary colour.
class Spinner : public QWidget {
    Q_OBJECT
public:
    explicit Spinner(QWidget* parent = nullptr, int diameter = 36);

    QSize sizeHint() const override;
    bool isSpinning() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    class QVariantAnimation* turn = nullptr;
    int diameter;
    int angle = 0;
};
