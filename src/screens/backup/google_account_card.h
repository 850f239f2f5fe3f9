#pragma once

#include "ui/kit/card.h"
#include "services/cloud/google_sign_in.h"

#include <optional>

class QLabel;
class QPushButton;

// The signed-in Google account: a letter avatar, the name and address, "Sign out", and the
// notice when no keychain keeps the sign-in; or only that the sign-in expired. Hidden otherwise.
class GoogleAccountCard : public Card {
    Q_OBJECT
public:
    explicit GoogleAccountCard(QWidget* parent = nullptr);

    // `expired`: Google refused the remembered sign-in; `remembered`: a keychain keeps it.
    void showAccount(const std::optional<GoogleAccount>& account, bool expired, bool remembered);

signals:
    void signOutClicked();

private:
    QLabel* avatar = nullptr;
    QLabel* accountName = nullptr;
    QLabel* accountEmail = nullptr;
    QLabel* accountNotice = nullptr;
    QLabel* accountExpired = nullptr;
    QPushButton* signOutButton = nullptr;
};
