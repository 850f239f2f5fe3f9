/*
 * Card for the Google account: a round initial avatar, name, email, a notice when the sign-in is
 * not remembered, an expired message, and a Sign out button whose click is re-emitted as
 * signOutClicked. It starts hidden. showAccount alone decides what is visible, working from the
 * account, the expired flag and the remembered flag.
 */
#include "screens/backup/google_account_card.h"

#include "core/theme/app_theme.h"
#include "screens/backup/backup_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const QColor& accountBlue = AppTheme::active().accents.brand;
const QColor& accountRed = AppTheme::active().accents.danger;

} // namespace

GoogleAccountCard::GoogleAccountCard(QWidget* parent)
    : Card(parent)
{
    setObjectName("googleAccountCard");
    auto* accountRow = new QHBoxLayout;
    avatar = new QLabel(this);
    avatar->setObjectName("googleAvatar");
    avatar->setFixedSize(40, 40);
    avatar->setAlignment(Qt::AlignCenter);
    // A 40-pixel square with a 20-pixel radius draws as a circle in the brand colour, with the
    // initial in the on-accent colour.
    avatar->setStyleSheet(QStringLiteral("#googleAvatar { background: %1; color: %2; border-radius: 20px; font-weight: bold; }")
                              .arg(accountBlue.name(), AppTheme::css(AppTheme::active().accents.onAccent)));
    accountRow->addWidget(avatar);
    auto* accountTexts = new QVBoxLayout;
    accountTexts->setSpacing(2);
    accountName = boldLabel(QString(), this);
    accountName->setObjectName("googleAccountName");
    accountTexts->addWidget(accountName);
    accountEmail = new QLabel(this);
    accountEmail->setObjectName("googleAccountEmail");
    accountEmail->setTextInteractionFlags(Qt::TextSelectableByMouse);
    accountTexts->addWidget(accountEmail);
    accountNotice = new QLabel(GoogleSignIn::noKeychainText(), this);
    accountNotice->setObjectName("googleAccountNotice");
    accountNotice->setWordWrap(true);
    accountNotice->setFont(AppTheme::active().font(TextStyle::BodySmall));
    accountNotice->hide();
    accountTexts->addWidget(accountNotice);
    accountRow->addLayout(accountTexts, 1);
    accountExpired = new QLabel(GoogleSignIn::expiredText(), this);
    accountExpired->setObjectName("googleAccountExpired");
    accountExpired->setWordWrap(true);
    accountExpired->hide();
    accountTexts->addWidget(accountExpired);
    signOutButton = new QPushButton("Sign out", this);
    signOutButton->setObjectName("signOutButton");
    signOutButton->setProperty("variant", "text");
    // The Sign out ink is the danger red made readable on whichever theme the sheet is built for.
    AppTheme::followSheet(signOutButton, [=](const ThemeData& t) { return QStringLiteral("#signOutButton { color: %1; }").arg(AppTheme::readableInk(t, accountRed).name()); });
    connect(signOutButton, &QPushButton::clicked, this, &GoogleAccountCard::signOutClicked);
    accountRow->addWidget(signOutButton);
    contentLayout()->addLayout(accountRow);
    hide();
}

void GoogleAccountCard::showAccount(const std::optional<GoogleAccount>& account, bool expired, bool remembered)
{
    // Visibility cases: no account and not expired hides the whole card; no account but expired
    // shows only the expired text; an account shows the avatar, email and Sign out, plus the
    // expired text if that flag is also set.
    setVisible(account.has_value() || expired);
    accountExpired->setVisible(expired);
    avatar->setVisible(account.has_value());
    accountEmail->setVisible(account.has_value());
    signOutButton->setVisible(account.has_value());
    if (!account) {
        accountName->hide();
        accountNotice->hide();
        return;
    }
    // The initial comes from the display name, or from the email when the name is empty, so an
    // email starting with "m" gives "M".
    const QString letterOf = account->displayName.isEmpty() ? account->email : account->displayName;
    avatar->setText(letterOf.left(1).toUpper());
    avatar->setAccessibleName("Google account " + account->email);
    accountName->setText(account->displayName);
    accountName->setVisible(!account->displayName.isEmpty());
    accountEmail->setText(account->email);
    // The notice only appears for an account that is not remembered.
    accountNotice->setVisible(!remembered);
}
