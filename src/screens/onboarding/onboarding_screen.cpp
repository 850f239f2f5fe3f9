/*
 * Runs the first-start flow: a welcome choice and a four-step wizard held in one stacked widget.
 * Fresh Setup switches to the wizard, where a single page index is shared by the pager, the header
 * texts, the Back and Next buttons and the focus target; goToPage and refreshForPage keep them in
 * step. Next refuses to leave step one without a business name. On the last step it gathers every
 * field and the copied logo path, hands them to ShopProfile's completeOnboarding, and replaces
 * this screen with MainShell when that succeeds. Restore from Backup pushes the backup screen
 * instead.
 */
#include "screens/onboarding/onboarding_screen.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <cmath>
#include <QKeyEvent>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QUuid>
#include <QVBoxLayout>

#include "core/state/when_ready.h"
#include "core/theme/app_theme.h"
#include "core/ui/visible_lines.h"
#include "core/theme/animation_settings.h"
#include "core/ui/message_bar.h"
#include "core/ui/navigator.h"
#include "core/utils/clock.h"
#include "services/picture_store.h"
#include "data/models/business_profile.h"
#include "platform/image_picker.h"
#include "providers/provider_scope.h"
#include "providers/shop_profile.h"
#include "screens/backup/backup_screen.h"
#include "screens/main_shell/main_shell.h"
#include "core/ui/material_icon.h"
#include "screens/onboarding/onboarding_widgets.h"
#include "core/ui/spinner_widget.h"

namespace {

const QColor& brandBlue = AppTheme::active().accents.brand;
const QColor& paleBlue = AppTheme::active().accents.brandTint;
// Slide length of a step change before AnimationSettings scales it.
constexpr int pageMoveMs = 300;
// Must match the pageTexts entries, the four buildStep pages and the cases in firstField.
constexpr int pageCount = 4;

struct PageText {
    const char* title;
    const char* subtitle;
};

constexpr PageText pageTexts[pageCount] = {
    {"Business Info", "Tell us about your business"},
    {"Contact Details", "How can customers reach you?"},
    {"Business Logo", "Add your brand identity"},
    {"Legal & Social", "GST, PAN & social links (optional)"},
};

// White bar with a faint shadow falling upwards over the page above it.
class ButtonBar : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), AppTheme::active().accents.paper);
        // A 4 px gradient from the theme's bar shadow at the top edge down to transparent, drawn
        // over the paper fill.
        QLinearGradient shadow(0, 0, 0, 4);
        shadow.setColorAt(0, AppTheme::active().accents.barShadow);
        shadow.setColorAt(1, QColor(Qt::transparent));
        painter.fillRect(QRect(0, 0, width(), 4), shadow);
    }
};

// The theme's ring is drawn for buttons on cards; around the brand-blue "Fresh Setup" it must
// stand out from the blue inside it and from the page outside it alike. The theme's colour
// when it does, else the first shade of it, darker then lighter, that reads at 3:1 on both.
QColor welcomeRingColour(const ThemeData& theme)
{
    const QColor fill = theme.colors.primary;
    const QColor page = theme.pageBackground;
    const auto reads = [&](const QColor& c) {
        return AppTheme::contrastRatio(c, fill) >= 3.0 && AppTheme::contrastRatio(c, page) >= 3.0;
    };
    const QColor ring = theme.focusRing;
    // The theme's own ring is kept whenever it already passes both checks.
    if (reads(ring))
        return ring;
    const auto mixed = [&](const QColor& towards, double amount) {
        return QColor::fromRgbF(float(ring.redF() + (towards.redF() - ring.redF()) * amount),
                                float(ring.greenF() + (towards.greenF() - ring.greenF()) * amount),
                                float(ring.blueF() + (towards.blueF() - ring.blueF()) * amount));
    };
    // Tried darker first, towards the shadow colour, in 5 % steps, then lighter towards onAccent;
    // if, say, 15 % towards shadow is the first blend to pass, it is returned and the lighter
    // search never runs.
    for (const QColor& towards : {theme.colors.shadow, theme.accents.onAccent}) {
        for (int step = 1; step <= 20; ++step) {
            const QColor candidate = mixed(towards, step / 20.0);
            if (reads(candidate))
                return candidate;
        }
    }
    // When no blend in either direction passes, the theme ring is returned unchanged.
    return ring;
}

// 16 px semi-bold with 16 px above and below (the theme's buttons are 15 px); the focus ring
// is 3 px wide, taken from the padding so the button keeps its size.
QString bigButtonStyle(const ThemeData& theme, bool outlined)
{
    const int border = outlined ? 1 : 0;
    // When focused, the filled button gets 13 px of vertical and 21 px of side padding; the
    // outlined one, whose 1 px border the ring also replaces, gets 14 and 22.
    return QStringLiteral("QPushButton { font-size: 16px; font-weight: 600; padding-top: 16px; padding-bottom: 16px; }"
                          " QPushButton:focus { border: 3px solid %1; padding: %2px %3px; }")
        .arg(welcomeRingColour(theme).name())
        .arg(16 + border - 3)
        .arg(24 + border - 3);
}

QFont bigButtonFont()
{
    QFont f = AppTheme::active().font(TextStyle::LabelLarge);
    f.setPixelSize(16);
    f.setWeight(QFont::DemiBold);
    return f;
}

}

OnboardingScreen::OnboardingScreen(ProviderScope& scope, Navigator& navigator, ImagePicker* picker,
                                   QWidget* parent)
    : QWidget(parent)
    , scope(scope)
    , navigator(navigator)
    , picker(picker)
{
    setObjectName("onboardingScreen");
    // With no picker given, the screen makes a file-dialog picker and owns it through ownPicker;
    // this-> is needed because the parameter hides the member.
    if (!this->picker) {
        ownPicker = std::make_unique<FileDialogImagePicker>();
        this->picker = ownPicker.get();
    }
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    modes = new QStackedWidget(this);
    // Index 0 is the welcome choice and index 1 the wizard, which startFreshSetup switches to.
    modes->addWidget(buildWelcomeChoice());
    modes->addWidget(buildWizard());
    layout->addWidget(modes);
    // Must run after buildWizard, which makes the header and buttons it updates; it shows step
    // one's texts and hides Back.
    refreshForPage();
}

OnboardingScreen::~OnboardingScreen() = default;

QString OnboardingScreen::logoFolder()
{
    return PictureStore::imagesFolder();
}

QWidget* OnboardingScreen::buildWelcomeChoice()
{
    auto* page = new QWidget;
    page->setObjectName("welcomeChoice");
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(28, 28, 28, 28);
    column->setSpacing(0);
    column->addStretch(1);

    auto* tile = new QLabel(page);
    tile->setFixedSize(80, 80);
    tile->setAlignment(Qt::AlignCenter);
    tile->setStyleSheet(QString("background: %1; border-radius: 20px;").arg(paleBlue.name()));
    tile->setPixmap(MaterialIcon::pixmap("storefront", MaterialIcon::Variant::Outlined, 44, brandBlue,
                                         devicePixelRatioF()));
    column->addWidget(tile, 0, Qt::AlignHCenter);
    column->addSpacing(24);

    auto* title = new QLabel("Welcome to Kestova", page);
    title->setObjectName("welcomeTitle");
    QFont titleFont = AppTheme::active().font(TextStyle::HeadlineMedium);
    titleFont.setWeight(QFont::ExtraBold);
    title->setFont(titleFont);
    title->setAlignment(Qt::AlignCenter);
    column->addWidget(title);
    column->addSpacing(12);

    auto* subtitle = new QLabel("The complete business management app for your store.", page);
    subtitle->setFont(AppTheme::active().font(TextStyle::BodyLarge));
    subtitle->setProperty("role", "secondaryText");
    subtitle->setAlignment(Qt::AlignCenter);
    subtitle->setWordWrap(true);
    column->addWidget(subtitle);
    column->addStretch(1);

    // The two ways in, full width at the bottom.
    auto* buttons = new QWidget(page);
    auto* buttonColumn = new QVBoxLayout(buttons);
    buttonColumn->setContentsMargins(0, 0, 0, 0);
    buttonColumn->setSpacing(12);
    auto* fresh = new QPushButton("Fresh Setup", buttons);
    fresh->setObjectName("freshSetupButton");
    fresh->setIcon(MaterialIcon::icon("play_arrow", MaterialIcon::Variant::Outlined, 20, AppTheme::active().accents.onAccent));
    fresh->setFont(bigButtonFont());
    AppTheme::followSheet(fresh, [](const ThemeData& t) { return bigButtonStyle(t, false); });
    // Kept so showEvent can hand it the focus.
    freshButton = fresh;
    auto* restore = new QPushButton("Restore from Backup", buttons);
    restore->setObjectName("restoreBackupButton");
    restore->setProperty("variant", "outlined");
    restore->setIcon(MaterialIcon::icon("restore", MaterialIcon::Variant::Outlined, 20, brandBlue));
    restore->setFont(bigButtonFont());
    AppTheme::followSheet(restore, [](const ThemeData& t) { return bigButtonStyle(t, true); });
    buttonColumn->addWidget(fresh);
    buttonColumn->addWidget(restore);
    column->addWidget(buttons);

    connect(fresh, &QPushButton::clicked, this, &OnboardingScreen::startFreshSetup);
    connect(restore, &QPushButton::clicked, this, &OnboardingScreen::openRestore);
    return page;
}

QWidget* OnboardingScreen::buildWizard()
{
    auto* wizard = new QWidget;
    wizard->setObjectName("wizard");
    auto* column = new QVBoxLayout(wizard);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildHeader());

    pager = new WizardPager(wizard);
    pager->setObjectName("wizardPager");
    pager->addPage(buildStep1());
    pager->addPage(buildStep2());
    pager->addPage(buildStep3());
    pager->addPage(buildStep4());
    column->addWidget(pager, 1);
    column->addWidget(buildNavButtons());
    return wizard;
}

QWidget* OnboardingScreen::buildHeader()
{
    header = new WizardHeader;
    return header;
}

QLabel* OnboardingScreen::label(const QString& text, QWidget* parent)
{
    auto* caption = new QLabel(text, parent);
    caption->setFont(AppTheme::active().font(TextStyle::TitleMedium));
    return caption;
}

QLineEdit* OnboardingScreen::field(const QString& objectName, const QString& iconName, const QString& hint,
                                   Qt::InputMethodHints hints, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(objectName);
    edit->setPlaceholderText(hint);
    edit->setInputMethodHints(hints);
    edit->addAction(MaterialIcon::icon(iconName, MaterialIcon::Variant::Outlined, 20, &ColorScheme::onSurfaceVariant),
                    QLineEdit::LeadingPosition);
    edit->setMinimumHeight(44);
    return edit;
}

QWidget* OnboardingScreen::scrollingStep(QWidget* content)
{
    // Steps one, two and four are wrapped so their fields stay reachable in a short window; step
    // three is added as it is.
    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidget(content);
    return scroll;
}

QWidget* OnboardingScreen::buildStep1()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(label("Business Name *", content));
    nameField = field("businessNameField", "storefront", "e.g. Sharma General Store", Qt::ImhNone, content);
    nameField->setAccessibleName("Business Name");
    column->addWidget(nameField);
    column->addSpacing(12);

    column->addWidget(label("Business Address", content));
    auto* addressRow = new QHBoxLayout;
    addressRow->setSpacing(8);
    auto* pin = new QLabel(content);
    MaterialIcon::show(pin, "location_on", MaterialIcon::Variant::Outlined, 20, &ColorScheme::onSurfaceVariant);
    pin->setAlignment(Qt::AlignTop);
    pin->setContentsMargins(0, 10, 0, 0);
    addressField = new QPlainTextEdit(content);
    addressField->setObjectName("businessAddressField");
    addressField->setAccessibleName("Business Address");
    addressField->setPlaceholderText("Shop No., Street, City, State");
    // Tab moves to the next field instead of typing a tab character into the address.
    addressField->setTabChangesFocus(true);
    keepVisibleLines(addressField, 3);
    addressRow->addWidget(pin);
    addressRow->addWidget(addressField, 1);
    column->addLayout(addressRow);
    column->addStretch(1);
    return scrollingStep(content);
}

QWidget* OnboardingScreen::buildStep2()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(label("Phone Number", content));
    phoneField = field("phoneField", "phone", "+91 XXXXX XXXXX", Qt::ImhDialableCharactersOnly, content);
    phoneField->setAccessibleName("Phone Number");
    column->addWidget(phoneField);
    column->addSpacing(12);
    column->addWidget(label("Email Address", content));
    emailField = field("emailField", "email", "e.g. shop@example.com", Qt::ImhEmailCharactersOnly, content);
    emailField->setAccessibleName("Email Address");
    column->addWidget(emailField);
    column->addStretch(1);
    return scrollingStep(content);
}

QWidget* OnboardingScreen::buildStep3()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(0);
    column->addStretch(1);
    logoCircle = new LogoCircle(content);
    logoCircle->setObjectName("logoCircle");
    column->addWidget(logoCircle, 0, Qt::AlignHCenter);
    column->addSpacing(16);
    auto* optional = new QLabel("Optional: Add your business logo", content);
    optional->setProperty("role", "secondaryText");
    optional->setAlignment(Qt::AlignCenter);
    column->addWidget(optional);
    column->addSpacing(8);
    auto* gallery = new QPushButton("Choose from Gallery", content);
    gallery->setObjectName("chooseLogoButton");
    gallery->setProperty("variant", "text");
    gallery->setIcon(MaterialIcon::icon("image", MaterialIcon::Variant::Outlined, 20, brandBlue));
    column->addWidget(gallery, 0, Qt::AlignHCenter);
    column->addStretch(1);

    connect(logoCircle, &QAbstractButton::clicked, this, &OnboardingScreen::pickLogo);
    connect(gallery, &QPushButton::clicked, this, &OnboardingScreen::pickLogo);
    return content;
}

QWidget* OnboardingScreen::buildStep4()
{
    auto* content = new QWidget;
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 24, 24, 24);
    column->setSpacing(8);
    column->addWidget(label("GST Number", content));
    gstField = field("gstField", "receipt", "22AAAAA0000A1Z5", Qt::ImhPreferUppercase, content);
    gstField->setAccessibleName("GST Number");
    column->addWidget(gstField);
    column->addSpacing(12);
    column->addWidget(label("PAN Number", content));
    panField = field("panField", "credit_card", "AAAAA0000A", Qt::ImhPreferUppercase, content);
    panField->setAccessibleName("PAN Number");
    column->addWidget(panField);
    column->addSpacing(12);
    column->addWidget(label("Website", content));
    websiteField = field("websiteField", "language", "e.g. www.yourshop.com", Qt::ImhUrlCharactersOnly, content);
    websiteField->setAccessibleName("Website");
    column->addWidget(websiteField);
    column->addStretch(1);
    return scrollingStep(content);
}

QWidget* OnboardingScreen::buildNavButtons()
{
    auto* bar = new ButtonBar;
    bar->setObjectName("wizardButtonBar");
    // Kept so that messages can be held above the bar.
    buttonBar = bar;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(24, 24, 24, 24);
    row->setSpacing(12);

    backButton = new QPushButton("Back", bar);
    backButton->setObjectName("backButton");
    backButton->setProperty("variant", "outlined");
    backButton->setMinimumHeight(48);
    row->addWidget(backButton, 1);

    nextButton = new QPushButton("Next", bar);
    nextButton->setObjectName("nextButton");
    nextButton->setMinimumHeight(48);
    // A child of the Next button and hidden until saving; refreshForPage centres it over the
    // emptied button from the button's current size.
    nextSpinner = new SpinnerWidget(20, 2.0, AppTheme::active().accents.onAccent, nextButton);
    nextSpinner->hide();
    row->addWidget(nextButton, 2);

    connect(backButton, &QPushButton::clicked, this, &OnboardingScreen::prevPage);
    connect(nextButton, &QPushButton::clicked, this, &OnboardingScreen::nextPage);
    return bar;
}

void OnboardingScreen::refreshForPage()
{
    header->setPage(page, pageTexts[page].title, pageTexts[page].subtitle);
    backButton->setVisible(page > 0);
    // The last step, index 3, reads "Get Started"; every other step reads "Next".
    const QString mainText = page == pageCount - 1 ? "Get Started" : "Next";
    // The text is emptied while saving to leave room for the spinner, while the accessible name
    // keeps the word.
    nextButton->setText(saving ? QString() : mainText);
    nextButton->setAccessibleName(mainText);
    nextButton->setEnabled(!saving);
    nextSpinner->setVisible(saving);
    if (saving)
        nextSpinner->move((nextButton->width() - nextSpinner->width()) / 2,
                          (nextButton->height() - nextSpinner->height()) / 2);
}

void OnboardingScreen::startFreshSetup()
{
    // Clearing welcome stops showEvent from pulling focus back to Fresh Setup and lets
    // keyPressEvent turn Enter into Next.
    welcome = false;
    modes->setCurrentIndex(1);
    firstField(page)->setFocus();
}

void OnboardingScreen::openRestore()
{
    navigator.push(new BackupScreen(scope, navigator, true));
}

void OnboardingScreen::nextPage()
{
    // Trimmed, so a name of only spaces is refused; no other step has a required field.
    if (page == 0 && nameField->text().trimmed().isEmpty()) {
        MessageBar::show(this, "Please enter your business name")->keepAbove(buttonBar);
        return;
    }
    if (page < pageCount - 1)
        goToPage(page + 1);
    else
        finish();
}

void OnboardingScreen::prevPage()
{
    if (page > 0)
        goToPage(page - 1);
}

void OnboardingScreen::goToPage(int target)
{
    // page is set before refreshForPage, which reads it for the header and buttons.
    page = target;
    pager->animateTo(target, AnimationSettings::scaled(pageMoveMs));
    refreshForPage();
    // The next key belongs to the new step, not to the button that moved there.
    if (QWidget* first = firstField(target))
        first->setFocus(Qt::OtherFocusReason);
}

QWidget* OnboardingScreen::firstField(int target) const
{
    switch (target) {
    case 0: return nameField;
    case 1: return phoneField;
    // Step three has no text field, so the logo circle takes focus; a step out of range gives
    // null, which goToPage checks.
    case 2: return logoCircle;
    case 3: return gstField;
    default: return nullptr;
    }
}

void OnboardingScreen::pickLogo()
{
    // An empty path means nothing was picked, and the logo stays as it was.
    const QString picked = picker->pickImage(this, ImagePicker::Source::Gallery, 80);
    if (picked.isEmpty())
        return;
    // The profile keeps the path of the copy in the images folder, not of the picked file; if the
    // copy fails, a warning is logged and any earlier logo stays.
    const PictureStore::CopyResult copy = PictureStore::copyIntoImages(picked, logoFolder());
    if (!copy.ok()) {
        qWarning() << "Logo not copied:" << copy.error;
        return;
    }
    logoPath_ = copy.path;
    logoCircle->setLogo(copy.path);
}

void OnboardingScreen::finish()
{
    // A second finish while a save is in flight, by click or by Enter, is dropped.
    if (saving)
        return;
    // The button and spinner switch before the fields are read and the save starts.
    setSaving(true);

    SettingsProfileFields typed;
    typed.name = nameField->text();
    typed.address = addressField->toPlainText();
    typed.phone = phoneField->text();
    typed.email = emailField->text();
    typed.gstNumber = gstField->text();
    typed.panNumber = panField->text();
    typed.website = websiteField->text();
    typed.logoPath = logoPath_;

    // Both outcomes clear saving. Success replaces this screen with a new shell; failure logs the
    // error, shows it above the button bar and leaves the fields for another try.
    whenReady(
        this, scope.extension<ShopProfile>().completeOnboarding(typed),
        [this] {
            setSaving(false);
            navigator.replace(new MainShell(scope, navigator));
        },
        [this](const QString& error) {
            qWarning() << "Saving the business profile failed:" << error;
            setSaving(false);
            MessageBar::show(this, "Save failed: " + error)->keepAbove(buttonBar);
        });
}

void OnboardingScreen::setSaving(bool value)
{
    saving = value;
    refreshForPage();
}

// The welcome choice opens with "Fresh Setup" focused, so Enter or Space starts the setup.
void OnboardingScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Focus is set only when it is not already inside this screen, so a show while focus sits, for
    // example, on Restore from Backup leaves it there.
    if (welcome && !isAncestorOf(QApplication::focusWidget()))
        freshButton->setFocus(Qt::OtherFocusReason);
}

// Enter on a wizard page acts as its main button ("Next", "Get Started"); a field that takes
// Enter itself (the address) keeps it.
void OnboardingScreen::keyPressEvent(QKeyEvent* event)
{
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // Acts only in the wizard and only while Next can act: saving disables Next, so Enter cannot
    // start a second save, and on the welcome page Enter is left to the focused button.
    if (enter && !welcome && nextButton->isEnabled() && nextButton->isVisible()) {
        nextPage();
        return;
    }
    QWidget::keyPressEvent(event);
}
