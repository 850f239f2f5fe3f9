/*
 * Runs the attendance dialog for one staff member on one day: a checkable chip per attendance
 * status, made mutually exclusive, two time fields that each open a small time picker, and a notes
 * line. The starting status comes from the stored row, else holiday on a holiday, else present;
 * times and notes come from the row too. Each chip animates a selection fraction from 0 to 1, and
 * its painting blends colours by that fraction. Save passes the built entry to the caller's save
 * function and closes the dialog only when the callback reports no error.
 */
#include "screens/staff/attendance_mark_dialog.h"

#include "core/theme/animation_settings.h"
#include "core/theme/app_theme.h"
#include "core/ui/chip.h"
#include "core/ui/flow_layout.h"
#include "core/ui/material_icon.h"
#include "screens/staff/attendance_month.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTimeEdit>
#include <QVBoxLayout>
#include <QVariantAnimation>

namespace {

// Pixel size of the check icon, used both in sizeHint and in paintEvent so the space a chip
// reserves matches what it draws.
constexpr int checkSize = 14;

// The one font both measured in sizeHint and drawn in paintEvent; changing it here keeps size and
// drawing in step.
QFont chipFont()
{
    QFont font = AppTheme::active().font(TextStyle::LabelLarge);
    font.setPixelSize(13);
    font.setWeight(QFont::DemiBold);
    return font;
}

// Linear blend per channel, alpha included: t 0 gives from, t 1 gives to, and red 0.2 to 0.8 at t
// 0.5 gives 0.5.
QColor mix(const QColor& from, const QColor& to, double t)
{
    return QColor::fromRgbF(from.redF() + (to.redF() - from.redF()) * t, from.greenF() + (to.greenF() - from.greenF()) * t,
                            from.blueF() + (to.blueF() - from.blueF()) * t,
                            from.alphaF() + (to.alphaF() - from.alphaF()) * t);
}

// Takes the colour by value, so the caller's colour keeps its alpha.
QColor withAlpha(QColor color, double alpha)
{
    color.setAlphaF(alpha);
    return color;
}

} // namespace

AttendanceStatusChip::AttendanceStatusChip(AttendanceStatus status, QWidget* parent)
    : QAbstractButton(parent)
    , status_(status)
{
    setCheckable(true);
    setText(AttendanceMonth::label(status));
    setAccessibleName(text());
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    // Every check change, including those from AttendanceMarkDialog::setStatus, runs through
    // animateTo.
    connect(this, &QAbstractButton::toggled, this, &AttendanceStatusChip::animateTo);
}

QSize AttendanceStatusChip::sizeHint() const
{
    const QFontMetrics metrics(chipFont());
    // Width is 14 padding, the check, a 4px gap, the text and 14 padding; a 40px label gives
    // 14+14+4+40+14 = 86. Room for the check is reserved even when unselected, so selecting never
    // changes the chip's width.
    return { 14 + checkSize + 4 + metrics.horizontalAdvance(text()) + 14, metrics.height() + 16 };
}

// Animates selection_ from its current value, not from 0 or 1, so reversing mid-way continues from
// where the chip is.
void AttendanceStatusChip::animateTo(bool selected)
{
    const double target = selected ? 1.0 : 0.0;
    const int duration = AnimationSettings::scaled(150);
    // Stopping first keeps a running animation from overwriting the instant jump below.
    if (turn)
        turn->stop();
    // A zero scaled duration jumps straight to the end; the dialog's constructor relies on this
    // for its opening look.
    if (duration <= 0) {
        selection_ = target;
        update();
        return;
    }
    // Created once on first use, owned by the chip and reused for each later toggle.
    if (!turn) {
        turn = new QVariantAnimation(this);
        connect(turn, &QVariantAnimation::valueChanged, this, [this](const QVariant& value) {
            selection_ = value.toDouble();
            update();
        });
    }
    turn->setDuration(duration);
    turn->setStartValue(selection_);
    turn->setEndValue(target);
    turn->start();
}

void AttendanceStatusChip::paintEvent(QPaintEvent*)
{
    const QColor color = AttendanceMonth::color(status_);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The 1px inset leaves room for the 1.5px border; the corner radius is half the height, capped
    // at 20.
    const QRectF pill = QRectF(rect()).adjusted(1, 1, -1, -1);
    const double t = selection_;
    // As t goes from 0 to 1, the border goes from 40% alpha to the solid colour and the fill from
    // a 12% tint to solid.
    painter.setPen(QPen(mix(withAlpha(color, 0.4), color, t), 1.5));
    painter.setBrush(mix(withAlpha(color, 0.12), color, t));
    painter.drawRoundedRect(pill, std::min(20.0, pill.height() / 2), std::min(20.0, pill.height() / 2));
    if (hasFocus()) {
        painter.setPen(QPen(AppTheme::active().focusRing, 2));
        painter.setBrush(Qt::NoBrush);
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), pill.height() / 2, pill.height() / 2);
    }
    const QFontMetrics metrics(chipFont());
    const int textWidth = metrics.horizontalAdvance(text());
    // The check grows in as the chip turns selected; the label moves right to make room.
    const double checkRoom = (checkSize + 4) * t;
    // Centres text plus the check's current room: width 86, text 40 and t 1 give room 18 and left
    // (86-40-18)/2 = 14.
    const double left = (width() - textWidth - checkRoom) / 2.0;
    // Selected: white or black on the colour, whichever reads better (white on the orange and
    // the green reads below 3:1); unselected: the colour made readable on its tint.
    const QColor& white = AppTheme::active().accents.onAccent;
    const QColor& black = AppTheme::active().accents.darkerInk;
    const QColor onColor = AppTheme::contrastRatio(white, color) >= AppTheme::contrastRatio(black, color) ? white : black;
    // The check is drawn only once t is above zero, at opacity t, so it fades in as it grows.
    if (t > 0) {
        painter.setOpacity(t);
        painter.drawPixmap(QPointF(left, (height() - checkSize) / 2.0),
                           MaterialIcon::pixmap(QStringLiteral("check"), MaterialIcon::Variant::Outlined, checkSize, onColor,
                                                devicePixelRatioF()));
        painter.setOpacity(1);
    }
    painter.setFont(chipFont());
    // The label's ink blends from the readable ink on the tint toward the ink chosen for the solid
    // colour.
    painter.setPen(mix(AppTheme::readableInk(color, withAlpha(color, 0.12)), onColor, t));
    painter.drawText(QRectF(left + checkRoom, 0, textWidth + 1, height()), Qt::AlignLeft | Qt::AlignVCenter, text());
}

// A button painted as a filled field: small label on top, the time or a placeholder below, a clock
// icon on the right; the owning dialog handles clicks.
AttendanceTimeField::AttendanceTimeField(const QString& label, QWidget* parent)
    : QAbstractButton(parent)
    , label(label)
{
    setAccessibleName(label);
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

QSize AttendanceTimeField::sizeHint() const
{
    const QFontMetrics metrics(font());
    // Label width plus 48 for padding and icon; two text lines plus 14 for the stacked label and
    // value.
    return { metrics.horizontalAdvance(label) + 48, 2 * metrics.height() + 14 };
}

void AttendanceTimeField::paintEvent(QPaintEvent*)
{
    const ThemeData& theme = AppTheme::active();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(hasFocus() ? theme.focusRing : theme.fieldBorder, hasFocus() ? 2 : 1));
    painter.setBrush(theme.fieldFill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 8, 8);
    const QFontMetrics metrics(font());
    QFont small = font();
    // Two pixels smaller with a floor of 10; a font sized in points reports pixelSize -1, so its
    // label falls to 10px.
    small.setPixelSize(std::max(10, font().pixelSize() - 2));
    painter.setFont(small);
    painter.setPen(theme.fieldLabel);
    // Text width stops 44px short of the right edge, clear of the icon drawn at width - 32.
    painter.drawText(QRect(12, 5, width() - 44, QFontMetrics(small).height()), Qt::AlignLeft | Qt::AlignVCenter, label);
    painter.setFont(font());
    // An empty time shows "--:--" in the hint colour.
    painter.setPen(text().isEmpty() ? theme.fieldHint : theme.colors.onSurface);
    painter.drawText(QRect(12, height() - metrics.height() - 6, width() - 44, metrics.height()), Qt::AlignLeft | Qt::AlignVCenter,
                     text().isEmpty() ? QStringLiteral("--:--") : text());
    painter.drawPixmap(width() - 32, (height() - 20) / 2,
                       MaterialIcon::pixmap(QStringLiteral("schedule"), MaterialIcon::Variant::Outlined, 20,
                                            theme.colors.onSurfaceVariant, devicePixelRatioF()));
}

// A small dialog with a heading, an HH:mm time edit starting at start, and OK/Cancel; time() is
// read once it is accepted.
AttendanceTimeDialog::AttendanceTimeDialog(const QString& title, const QTime& start, QWidget* parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("attendanceTimeDialog"));
    setWindowTitle(title);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(16);
    auto* heading = new QLabel(title, this);
    heading->setFont(AppTheme::active().font(TextStyle::TitleMedium));
    column->addWidget(heading);
    edit = new QTimeEdit(start, this);
    edit->setObjectName(QStringLiteral("attendanceTimeEdit"));
    edit->setAccessibleName(title);
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    edit->setMinimumWidth(120);
    column->addWidget(edit);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("timeOkButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("timeCancelButton"));
    buttons->button(QDialogButtonBox::Cancel)->setProperty("variant", "text");
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    column->addWidget(buttons);
    // Focus goes to the edit so typing changes the time at once.
    edit->setFocus();
}

QTime AttendanceTimeDialog::time() const
{
    return edit->time();
}

AttendanceMarkDialog::AttendanceMarkDialog(const QString& staffId, const QDate& date, const std::optional<Holiday>& holiday,
                                           const std::optional<StaffAttendance>& row, Save save,
                                           QWidget* parent)
    : QDialog(parent)
    , staffId(staffId)
    , date(date)
    , saveRow(std::move(save))
{
    setObjectName(QStringLiteral("attendanceMarkDialog"));
    // A fixed US English locale keeps day and month names the same whatever the system locale.
    QString title = QLocale(QLocale::English, QLocale::UnitedStates).toString(date, QStringLiteral("ddd, d MMM"));
    if (holiday)
        title += QStringLiteral(" 🏖 ") + holiday->name;
    setWindowTitle(title);
    // Order of precedence: the stored status, then holiday, then present.
    status_ = row ? row->status : (holiday ? AttendanceStatus::holiday : AttendanceStatus::present);
    if (row) {
        checkIn_ = row->checkIn;
        checkOut_ = row->checkOut;
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(24, 20, 24, 16);
    column->setSpacing(12);
    auto* heading = new QLabel(title, this);
    heading->setObjectName(QStringLiteral("attendanceDialogTitle"));
    heading->setFont(AppTheme::active().font(TextStyle::TitleLarge));
    heading->setWordWrap(true);
    column->addWidget(heading);
    auto* statusLabel = new QLabel(QStringLiteral("Status"), this);
    statusLabel->setStyleSheet(QStringLiteral("QLabel { font-weight: 600; }"));
    column->addWidget(statusLabel);
    auto* chipBox = new QWidget(this);
    auto* flow = new FlowLayout(chipBox, 8, 8);
    flow->setContentsMargins(0, 0, 0, 0);
    for (AttendanceStatus status : AttendanceMonth::statuses) {
        auto* chip = new AttendanceStatusChip(status, chipBox);
        chip->setObjectName(toText(status) + QStringLiteral("Chip"));
        flow->addWidget(chip);
        chips_.append(chip);
    }
    // The index passed back is into chips_, which is mapped back to that chip's status.
    exclusiveChips(this, { chips_.begin(), chips_.end() }, [this](int i) { setStatus(chips_[i]->status()); });
    column->addWidget(chipBox);
    // Wide enough for the five chips on one row: a wrapped row would not grow the dialog.
    int chipsWidth = 8 * (int(chips_.size()) - 1);
    for (AttendanceStatusChip* chip : chips_)
        chipsWidth += chip->sizeHint().width();
    setMinimumWidth(chipsWidth + column->contentsMargins().left() + column->contentsMargins().right());

    auto* times = new QHBoxLayout;
    times->setSpacing(12);
    checkInField_ = new AttendanceTimeField(QStringLiteral("Check In"), this);
    checkInField_->setObjectName(QStringLiteral("checkInField"));
    checkOutField_ = new AttendanceTimeField(QStringLiteral("Check Out"), this);
    checkOutField_->setObjectName(QStringLiteral("checkOutField"));
    connect(checkInField_, &QAbstractButton::clicked, this, &AttendanceMarkDialog::pickCheckIn);
    connect(checkOutField_, &QAbstractButton::clicked, this, &AttendanceMarkDialog::pickCheckOut);
    times->addWidget(checkInField_, 1);
    times->addWidget(checkOutField_, 1);
    column->addLayout(times);

    notes = new QLineEdit(row ? row->notes : QString(), this);
    notes->setObjectName(QStringLiteral("attendanceNotesField"));
    notes->setAccessibleName(QStringLiteral("Notes"));
    notes->setPlaceholderText(QStringLiteral("Notes"));
    column->addWidget(notes);

    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"), this);
    cancelButton_->setObjectName(QStringLiteral("cancelAttendanceButton"));
    cancelButton_->setProperty("variant", "text");
    saveButton_ = new QPushButton(QStringLiteral("Save"), this);
    saveButton_->setObjectName(QStringLiteral("saveAttendanceButton"));
    actions->addWidget(cancelButton_);
    actions->addWidget(saveButton_);
    column->addLayout(actions);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton_, &QPushButton::clicked, this, &AttendanceMarkDialog::save);

    // The opening look without an animation.
    const double scale = AnimationSettings::durationScale();
    // The duration scale is global, so it is restored straight after the opening setStatus,
    // letting later clicks and other animations run at their usual speed.
    AnimationSettings::setDurationScale(0);
    setStatus(status_);
    AnimationSettings::setDurationScale(scale);
    showTimes();
    // Focus starts on the chip of the current status.
    for (AttendanceStatusChip* chip : chips_)
        if (chip->isChecked())
            chip->setFocus();
}

// The only place status_ changes; checking the matching chip and unchecking the others keeps
// exactly one checked, and only chips whose state actually changes animate.
void AttendanceMarkDialog::setStatus(AttendanceStatus status)
{
    status_ = status;
    for (AttendanceStatusChip* chip : chips_)
        chip->setChecked(chip->status() == status);
}

// Refreshes both fields from the stored strings; the accessible description says "--:--" for an
// empty time, matching the painted placeholder.
void AttendanceMarkDialog::showTimes()
{
    checkInField_->setText(checkIn_);
    checkOutField_->setText(checkOut_);
    checkInField_->setAccessibleDescription(checkIn_.isEmpty() ? QStringLiteral("--:--") : checkIn_);
    checkOutField_->setAccessibleDescription(checkOut_.isEmpty() ? QStringLiteral("--:--") : checkOut_);
}

void AttendanceMarkDialog::pickCheckIn()
{
    // 9 and 18 are passed as fallbackHour to AttendanceMonth::pickerStart together with the
    // current text.
    pickTime(QStringLiteral("Check In"), checkIn_, checkInField_, 9);
}

void AttendanceMarkDialog::pickCheckOut()
{
    pickTime(QStringLiteral("Check Out"), checkOut_, checkOutField_, 18);
}

void AttendanceMarkDialog::pickTime(const QString& title, QString& text, AttendanceTimeField* field, int fallbackHour)
{
    // A click while a picker is already open is ignored, so only one picker is ever open at a
    // time.
    if (timePicker)
        return;
    auto* picker = new AttendanceTimeDialog(title, AttendanceMonth::pickerStart(text, fallbackHour), this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    timePicker = picker;
    // Points at checkIn_ or checkOut_; the connections below use this dialog as context, so they
    // are dropped when it is destroyed and the pointer is never used after that.
    QString* target = &text;
    // A closed picker is deleted later: forget it at once, so the other field can open its own.
    connect(picker, &QDialog::finished, this, [this] { timePicker.clear(); });
    // On OK the time is stored as HH:mm, both fields are redrawn, and focus returns to the field
    // that opened the picker.
    connect(picker, &QDialog::accepted, this, [this, picker, target, field] {
        *target = picker->time().toString(QStringLiteral("HH:mm"));
        showTimes();
        field->setFocus();
    });
    // open() returns at once; the result arrives only through the signals connected above.
    picker->open();
}

// A snapshot of what the dialog currently shows; the notes are read live from the line edit.
AttendanceEntry AttendanceMarkDialog::entry() const
{
    AttendanceEntry entry;
    entry.staffId = staffId;
    entry.date = date;
    entry.status = status_;
    entry.checkIn = checkIn_;
    entry.checkOut = checkOut_;
    entry.notes = notes->text();
    return entry;
}

// The callback may run after the dialog has gone, so the QPointer is checked first; on an error
// the dialog stays open with everything entered intact, and the error text is not shown here.
void AttendanceMarkDialog::save()
{
    QPointer<AttendanceMarkDialog> self(this);
    saveRow(entry(), [self](std::optional<QString> error) {
        if (self && !error)
            self->accept();
    });
}
