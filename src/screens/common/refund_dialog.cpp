/*
 * Builds the "Issue Refund" dialog: a row for each chosen transaction line, an amount field filled
 * with the lines' total, a reason field and a strip of damage photos. Each Line holds its chosen
 * quantity and pointers to its row's widgets. Stepper presses go through step, which clamps the
 * quantity, refreshes that row and rewrites the amount from linesTotal. Photos from the camera or
 * the gallery are copied through PictureStore, only the stored paths are kept in photos_, and
 * rebuildPhotos recreates every thumbnail after each change. The Issue button accepts only when
 * the amount reads as more than zero.
 */
#include "screens/common/refund_dialog.h"

#include "ui/theme/app_theme.h"
#include "ui/kit/amount_field.h"
#include "ui/kit/card.h"
#include "ui/kit/flow_layout.h"
#include "ui/kit/message_bar.h"
#include "core/utils/formatters.h"
#include "core/utils/money.h"
#include "services/picture_store.h"
#include "platform/image_picker.h"
#include "ui/kit/affix_line_edit.h"
#include "ui/kit/invoice_style.h"
#include "ui/kit/material_icon.h"
#include "ui/kit/form_fields.h"
#include "screens/common/photo_thumbnail.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>

namespace {

// The same quality is passed to the image picker and to the JPEG copy. Camera shots are limited to
// 800 px wide, while gallery picks pass 0 as the width and are capped at five files.
constexpr int photoQuality = 70;
constexpr int cameraMaxWidth = 800;
constexpr int galleryLimit = 5;

QString countText(double value)
{
    // The value is truncated toward zero before printing, so 2.7 shows as "2". Fractional
    // quantities appear as whole units only.
    return QString::number(qint64(std::trunc(value)));
}

QLabel* fieldLabel(const QString& text, QWidget* buddy, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setProperty("role", "fieldLabel");
    // Setting the buddy lets the label's mnemonic move focus to its field.
    label->setBuddy(buddy);
    return label;
}

} // namespace

RefundDialog::RefundDialog(const AppTransaction& source, const QList<int>& chosenLines,
                           const QList<double>& refundable, ImagePicker& picker, QWidget* parent)
    : QDialog(parent)
    , source_(source)
    , picker_(picker)
{
    setObjectName(QStringLiteral("refundDialog"));
    setWindowTitle(QStringLiteral("Issue Refund"));
    setModal(true);
    setMinimumWidth(420);
    const ThemeData& theme = AppTheme::active();

    // Positions outside the source's items are skipped, so lines_ can be shorter than chosenLines,
    // and the "Items selected" count shows only valid lines. refundable.value yields 0.0 for a
    // position past the end of that list.
    for (int position : chosenLines) {
        if (position < 0 || position >= source.items.size())
            continue;
        Line line;
        line.line = position;
        line.item = source.items[position];
        line.refundable = refundable.value(position);
        // Each line starts with its whole refundable quantity chosen, so the first amount shown is
        // the full refund.
        line.chosen = line.refundable;
        lines_.append(line);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 20, 24, 16);
    layout->setSpacing(0);
    auto* title = new QLabel(QStringLiteral("Issue Refund"), this);
    title->setProperty("role", "dialogTitle");
    title->setFont(theme.font(TextStyle::HeadlineSmall));
    layout->addWidget(title);
    layout->addSpacing(12);

    auto* scroller = new QScrollArea(this);
    scroller->setObjectName(QStringLiteral("refundDialogScroller"));
    scroller->setWidgetResizable(true);
    scroller->setFrameShape(QFrame::NoFrame);
    scroller->setFocusPolicy(Qt::NoFocus);
    auto* content = new QWidget(scroller);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 8, 0);
    column->setSpacing(8);

    auto* count = new QLabel(QStringLiteral("Items selected: %1").arg(lines_.size()), content);
    count->setObjectName(QStringLiteral("itemsSelectedLabel"));
    QFont bold = theme.font(TextStyle::BodyMedium);
    bold.setBold(true);
    count->setFont(bold);
    column->addWidget(count);
    // Rows are built only after lines_ is complete, because buildLineRow works out each row's
    // index from the Line's address inside lines_.
    for (Line& line : lines_)
        column->addWidget(buildLineRow(line, content));
    column->addWidget(new Divider(Qt::Horizontal, content));

    amount_ = new AffixLineEdit(content);
    amount_->setObjectName(QStringLiteral("refundAmountField"));
    amount_->setAccessibleName(QStringLiteral("Refund Amount"));
    amount_->setPrefix(QStringLiteral("₹ "));
    amount_->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // The amount starts as the total of the full refundable quantities. Stepper presses later
    // overwrite it.
    amount_->setText(formatAmountField(linesTotal()));
    column->addWidget(fieldLabel(QStringLiteral("Refund Amount"), amount_, content));
    column->addWidget(amount_);
    amountError_ = FormFields::errorLine(QStringLiteral("refundAmountError"), content);
    column->addWidget(amountError_);

    reason_ = new QLineEdit(content);
    reason_->setObjectName(QStringLiteral("refundReasonField"));
    reason_->setAccessibleName(QStringLiteral("Reason for Refund"));
    reason_->setPlaceholderText(QStringLiteral("e.g. Defective product"));
    column->addWidget(fieldLabel(QStringLiteral("Reason for Refund"), reason_, content));
    column->addWidget(reason_);

    auto* caption = new QLabel(QStringLiteral("Damage Photos (optional)"), content);
    caption->setObjectName(QStringLiteral("damagePhotosCaption"));
    caption->setFont(theme.font(TextStyle::BodySmall));
    caption->setProperty("role", "secondaryText");
    column->addWidget(caption);
    photoStrip_ = new QWidget(content);
    photoStrip_->setObjectName(QStringLiteral("refundPhotoStrip"));
    // The flow layout wraps thumbnails with 8 px gaps. The strip stays hidden until the first
    // photo is added.
    auto* flow = new FlowLayout(photoStrip_, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    photoStrip_->hide();
    column->addWidget(photoStrip_);

    auto* pickers = new QHBoxLayout();
    pickers->setSpacing(8);
    auto* camera = new QPushButton(QStringLiteral("Camera"), content);
    camera->setObjectName(QStringLiteral("refundCameraButton"));
    camera->setProperty("variant", "outlined");
    camera->setIcon(MaterialIcon::icon(QStringLiteral("photo_camera"), MaterialIcon::Variant::Filled, 18, &ThemeData::primaryInk));
    // Without auto-default, pressing Enter in a field activates the default Issue button rather
    // than the picture buttons.
    camera->setAutoDefault(false);
    connect(camera, &QPushButton::clicked, this, &RefundDialog::takeFromCamera);
    pickers->addWidget(camera);
    auto* gallery = new QPushButton(QStringLiteral("Gallery"), content);
    gallery->setObjectName(QStringLiteral("refundGalleryButton"));
    gallery->setProperty("variant", "outlined");
    gallery->setIcon(InvoiceStyle::icon(QStringLiteral("photo_library"), &ThemeData::primaryInk, 18));
    gallery->setAutoDefault(false);
    connect(gallery, &QPushButton::clicked, this, &RefundDialog::takeFromGallery);
    pickers->addWidget(gallery);
    pickers->addStretch(1);
    column->addLayout(pickers);
    column->addStretch(1);
    scroller->setWidget(content);
    layout->addWidget(scroller, 1);
    layout->addSpacing(16);

    auto* buttons = new QHBoxLayout();
    buttons->addStretch(1);
    auto* cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancelRefundButton"));
    cancel->setProperty("variant", "text");
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    buttons->addWidget(cancel);
    auto* issue = new QPushButton(QStringLiteral("Issue Refund"), this);
    issue->setObjectName(QStringLiteral("issueRefundButton"));
    issue->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: %2; }").arg(AppTheme::css(AppTheme::active().accents.outgoing), AppTheme::css(AppTheme::active().accents.onAccent)));
    issue->setDefault(true);
    // An amount that cannot be read, or is no refund at all, is refused at the field.
    connect(issue, &QPushButton::clicked, this, [this] {
        if (AmountField::read(amount_, amountError_, Money(), AmountField::Least::aboveZero))
            accept();
    });
    buttons->addWidget(issue);
    layout->addLayout(buttons);

    // Without a parent window the room is taken as 800×700. Width is the room less 40, kept
    // between 460 and 560, and height the room less 40, kept between 360 and 640. For example, a
    // 1000×500 window gives 560×460.
    const QSize room = parent && parent->window() ? parent->window()->size() : QSize(800, 700);
    resize(std::max(460, std::min(560, room.width() - 40)), std::max(360, std::min(640, room.height() - 40)));
    // Selecting the whole total lets the user overwrite it by typing straight away.
    amount_->setFocus();
    amount_->selectAll();
}

QWidget* RefundDialog::buildLineRow(Line& line, QWidget* parent)
{
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("refundLineRow"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 2, 0, 2);
    layout->setSpacing(8);
    auto* name = new QLabel(line.item.productName, row);
    name->setWordWrap(true);
    layout->addWidget(name, 1);
    // The stepper lambdas capture this index by value, not a pointer to the Line, and look the
    // line up in lines_ when pressed.
    const int position = int(&line - lines_.data());
    // Only lines with more than one refundable unit get a stepper. With exactly 1 there is none,
    // and count, minus and plus stay null, while 1.5 does get a stepper.
    if (line.refundable > 1) {
        line.minus = new QPushButton(QStringLiteral("−"), row);
        line.minus->setObjectName(QStringLiteral("refundMinusButton"));
        line.minus->setAccessibleName(QStringLiteral("Fewer ") + line.item.productName);
        line.minus->setFixedSize(32, 32);
        line.minus->setAutoDefault(false);
        connect(line.minus, &QPushButton::clicked, this, [this, position] { stepDown(position); });
        layout->addWidget(line.minus);
        line.count = new QLabel(row);
        line.count->setObjectName(QStringLiteral("refundQuantityLabel"));
        line.count->setAlignment(Qt::AlignCenter);
        line.count->setMinimumWidth(44);
        layout->addWidget(line.count);
        line.plus = new QPushButton(QStringLiteral("+"), row);
        line.plus->setObjectName(QStringLiteral("refundPlusButton"));
        line.plus->setAccessibleName(QStringLiteral("More ") + line.item.productName);
        line.plus->setFixedSize(32, 32);
        line.plus->setAutoDefault(false);
        connect(line.plus, &QPushButton::clicked, this, [this, position] { stepUp(position); });
        layout->addWidget(line.plus);
    }
    line.amount = new QLabel(row);
    line.amount->setObjectName(QStringLiteral("refundLineAmount"));
    line.amount->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    line.amount->setMinimumWidth(90);
    layout->addWidget(line.amount);
    refreshLine(line);
    return row;
}

void RefundDialog::refreshLine(const Line& line)
{
    // A null count means the row has no stepper, so only the amount is updated. The text reads
    // chosen/refundable, e.g. "3/5". Minus is disabled at one unit and plus at the refundable
    // quantity.
    if (line.count) {
        line.count->setText(countText(line.chosen) + QStringLiteral("/") + countText(line.refundable));
        line.minus->setEnabled(line.chosen > 1);
        line.plus->setEnabled(line.chosen < line.refundable);
    }
    // The line's amount comes from refundLineAmount for the chosen quantity, not the original
    // quantity.
    line.amount->setText(formatCurrency(refundLineAmount(line.item, line.chosen)));
}

QList<RefundChoice> RefundDialog::choices() const
{
    QList<RefundChoice> result;
    // Choices follow lines_, which is in the chosen order with invalid positions already left out.
    for (const Line& line : lines_)
        result.append({line.line, line.chosen});
    return result;
}

Money RefundDialog::linesTotal() const
{
    Money sum;
    for (const Line& line : lines_)
        sum += refundLineAmount(line.item, line.chosen);
    return sum;
}

QString RefundDialog::amountText() const
{
    return amount_->text();
}

QString RefundDialog::reason() const
{
    return reason_->text();
}

void RefundDialog::stepDown(int position)
{
    // These checks repeat the buttons' enabled rules, so a direct call that is out of range or at
    // a limit does nothing.
    if (position >= 0 && position < lines_.size() && lines_[position].chosen > 1)
        step(position, -1);
}

void RefundDialog::stepUp(int position)
{
    if (position >= 0 && position < lines_.size() && lines_[position].chosen < lines_[position].refundable)
        step(position, 1);
}

void RefundDialog::step(int position, double by)
{
    Line& line = lines_[position];
    // The clamp holds the quantity within 0 and refundable. With 2.5 refundable, stepping up from
    // 2 gives 2.5, not 3.
    line.chosen = std::clamp(line.chosen + by, 0.0, line.refundable);
    refreshLine(line);
    // Every press rewrites the amount field and drops any amount typed by hand.
    amount_->setText(formatAmountField(linesTotal()));
}

void RefundDialog::takeFromCamera()
{
    // Without a camera the user gets a message and no picker opens.
    if (!picker_.hasCamera()) {
        MessageBar::show(this, QStringLiteral("No camera found on this computer."));
        return;
    }
    const QString picked = picker_.pickImage(this, ImagePicker::Source::Camera, photoQuality, cameraMaxWidth);
    // An empty path means nothing was taken, so no photo is added.
    if (!picked.isEmpty())
        addPhotos({picked}, cameraMaxWidth);
}

void RefundDialog::takeFromGallery()
{
    QStringList picked = picker_.pickImages(this, photoQuality, 0, galleryLimit);
    // The list is trimmed to five even if the picker returns more. Width 0 is passed to addPhotos
    // for gallery images.
    if (picked.size() > galleryLimit)
        picked = picked.mid(0, galleryLimit);
    addPhotos(picked, 0);
}

void RefundDialog::addPhotos(const QStringList& picked, int maxWidth)
{
    QStringList refused;
    for (const QString& path : picked) {
        // Each pick is copied as a JPEG. Failures collect their error texts, which show in one
        // message joined by "; ", while the copies that succeeded are still added.
        const PictureStore::CopyResult stored = PictureStore::storeAsJpeg(path, photoQuality, maxWidth);
        if (stored.ok())
            photos_.append(stored.path);
        else
            refused.append(stored.error);
    }
    if (!refused.isEmpty())
        MessageBar::show(this, refused.join(QStringLiteral("; ")));
    rebuildPhotos();
}

void RefundDialog::removePhoto(int index)
{
    if (index < 0 || index >= photos_.size())
        return;
    photos_.removeAt(index); // the copy stays in the pictures folder
    rebuildPhotos();
}

void RefundDialog::rebuildPhotos()
{
    QLayout* flow = photoStrip_->layout();
    while (QLayoutItem* item = flow->takeAt(0)) {
        // Later: the press that removes a photo comes from inside one of these.
        if (QWidget* widget = item->widget()) {
            widget->hide();
            widget->setParent(nullptr);
            widget->deleteLater();
        }
        delete item;
    }
    // Each remove button captures its index i. The strip is rebuilt after every removal, so the
    // indices keep matching photos_.
    for (int i = 0; i < photos_.size(); ++i) {
        auto* holder = new QWidget(photoStrip_);
        holder->setFixedSize(60, 60);
        auto* thumb = new PhotoThumbnail(photos_[i], 60, holder);
        thumb->setFocusPolicy(Qt::NoFocus);
        auto* remove = new QToolButton(holder);
        remove->setObjectName(QStringLiteral("removePhotoButton"));
        remove->setAccessibleName(QStringLiteral("Remove photo %1").arg(i + 1));
        remove->setToolTip(QStringLiteral("Remove photo"));
        remove->setText(QStringLiteral("×"));
        remove->setFixedSize(20, 20);
        // The 20 px button sits at x 40 in the 60 px holder, which puts it in the top-right corner
        // of the thumbnail.
        remove->move(40, 0);
        remove->setStyleSheet(QStringLiteral("QToolButton { background-color: %1; color: %2; border: none;"
                                             " border-radius: 10px; font-weight: 700; }")
                                  .arg(AppTheme::css(AppTheme::active().accents.outgoing), AppTheme::css(AppTheme::active().accents.onAccent)));
        connect(remove, &QToolButton::clicked, this, [this, i] { removePhoto(i); });
        flow->addWidget(holder);
    }
    // The strip hides again once the last photo is removed.
    photoStrip_->setVisible(!photos_.isEmpty());
}
