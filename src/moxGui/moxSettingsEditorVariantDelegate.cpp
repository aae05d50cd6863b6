/*
 * Edits the value column of the settings tree as text. displayText() turns a value into text,
 * createEditor() opens a line edit limited by the validator for the value's type, and
 * setModelData() passes the edited text through valueFromText() back into the model. The typed
 * value lives in Qt::UserRole and decides which rules apply; the display role holds its text form.
 * Editors and the static conversion both get their validators from validatorFor(), so they accept
 * the same input.
 */
#include "moxSettingsEditorVariantDelegate.h"
#include "moxSettingsEditorVariantDelegate_p.h"

#include <QColor>
#include <QDateTime>
#include <QDoubleValidator>
#include <QLineEdit>
#include <QLocale>
#include <QPoint>
#include <QRect>
#include <QRegExpValidator>
#include <QSize>
#include <QStringList>

#include <climits>
#include <memory>

namespace {

// The patterns of the delegates' own validators; the static conversion uses this set.
const moxSettingsEditorVariantDelegatePrivate &sharedPatterns()
{
    // Built once, on the first call. pattern() returns copies, so the captures that a match leaves
    // in a QRegExp stay with the caller.
    static const moxSettingsEditorVariantDelegatePrivate patterns;
    return patterns;
}

QValidator *validatorFor(const moxSettingsEditorVariantDelegatePrivate &patterns, QVariant::Type type,
                         QObject *parent)
{
    if (type == QVariant::Double) {
        // The C locale, as QVariant writes doubles; "1,5" is not a double there.
        auto *validator = new QDoubleValidator(parent);
        QLocale locale = QLocale::c();
        locale.setNumberOptions(QLocale::RejectGroupSeparator);
        validator->setLocale(locale);
        return validator;
    }
    const QRegExp exp = patterns.pattern(type);
    // Strings and string lists have no pattern; the null result leaves their line edit
    // unrestricted.
    if (exp.isEmpty())
        return nullptr;
    return new QRegExpValidator(exp, parent);
}

// A capture of a number pattern: empty reads as 0; false when it is no int ("-", out of range).
bool captureToInt(const QString &capture, int *value)
{
    // The patterns let a number be left out, so "(,5)" is read as the point (0,5).
    if (capture.isEmpty()) {
        *value = 0;
        return true;
    }
    bool ok = false;
    *value = capture.toInt(&ok);
    return ok;
}

// QRect keeps (start + length) - 1 and width() subtracts start back: every step must fit in an int.
bool spanFits(int start, int length)
{
    // Added in 64 bits, so the check itself cannot overflow. Start 2147483640 with length 7 just
    // fits and with length 8 does not. A sum of INT_MIN is refused because 1 is still to be
    // subtracted from it.
    const long long sum = (long long)start + length;
    return length != INT_MIN && sum > INT_MIN && sum <= INT_MAX;
}

// A colour channel: decimal digits limited to 255; empty reads as 0.
int captureToChannel(const QString &capture)
{
    // "300" becomes 255 and a missing number 0, which keeps the channel in the range QColor
    // accepts.
    if (capture.isEmpty())
        return 0;
    bool ok = false;
    const qulonglong channel = capture.toULongLong(&ok);
    // The pattern admits digits only, so a failed conversion is a number too large for 64 bits.
    return !ok || channel > 255 ? 255 : int(channel);
}

} // namespace

// The patterns limit which characters can be typed and where, not whether the value exists:
// "2024-13-40" fits dateExp and is turned down later by QDate. In QRegExp, {,4} means at most
// four. doubleExp stays empty, since doubles are checked by a QDoubleValidator.
moxSettingsEditorVariantDelegatePrivate::moxSettingsEditorVariantDelegatePrivate()
{
    boolExp.setPattern("true|false");
    boolExp.setCaseSensitivity(Qt::CaseInsensitive);
    byteArrayExp.setPattern("[\\x00-\\xff]*");
    charExp.setPattern(".");
    colorExp.setPattern("\\(([0-9]*),([0-9]*),([0-9]*),([0-9]*)\\)");
    dateExp.setPattern("([0-9]{,4})-([0-9]{,2})-([0-9]{,2})");
    timeExp.setPattern("([0-9]{,2}):([0-9]{,2}):([0-9]{,2})");
    // Joined from the two patterns above, which must be set by now; sizeExp below likewise copies
    // pointExp.
    dateTimeExp.setPattern(dateExp.pattern() + "T" + timeExp.pattern());
    pointExp.setPattern("\\((-?[0-9]*),(-?[0-9]*)\\)");
    rectExp.setPattern("\\((-?[0-9]*),(-?[0-9]*),(-?[0-9]*),(-?[0-9]*)\\)");
    signedIntegerExp.setPattern("-?[0-9]*");
    sizeExp = pointExp;
    unsignedIntegerExp.setPattern("[0-9]*");
}

// Returns a copy that the caller can match with. Types without a case get an empty pattern, which
// validatorFor() and valueFromText() take as no restriction.
QRegExp moxSettingsEditorVariantDelegatePrivate::pattern(QVariant::Type type) const
{
    switch (type) {
    case QVariant::Bool:
        return boolExp;
    case QVariant::ByteArray:
        return byteArrayExp;
    case QVariant::Char:
        return charExp;
    case QVariant::Color:
        return colorExp;
    case QVariant::Date:
        return dateExp;
    case QVariant::DateTime:
        return dateTimeExp;
    case QVariant::Double:
        return doubleExp;
    case QVariant::Int:
    case QVariant::LongLong:
        return signedIntegerExp;
    case QVariant::Point:
        return pointExp;
    case QVariant::Rect:
        return rectExp;
    case QVariant::Size:
        return sizeExp;
    case QVariant::Time:
        return timeExp;
    case QVariant::UInt:
    case QVariant::ULongLong:
        return unsignedIntegerExp;
    default:
        return QRegExp();
    }
}

moxSettingsEditorVariantDelegate::moxSettingsEditorVariantDelegate(QObject *parent)
    : QItemDelegate(parent), d(new moxSettingsEditorVariantDelegatePrivate)
{
}

moxSettingsEditorVariantDelegate::~moxSettingsEditorVariantDelegate()
{
    delete d;
}

// Greys out the values that createEditor() refuses to edit, such as the bracketed type names from
// displayText().
void moxSettingsEditorVariantDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option,
                                             const QModelIndex &index) const
{
    // A group's empty value cell is left enabled, so that a selected group row is highlighted evenly.
    if (index.column() == 2 && !isSupportedType(index.data(Qt::UserRole).type()) &&
        !index.data(Qt::DisplayRole).toString().isEmpty()) {
        // The style option is const, so the enabled state is removed from a copy.
        QStyleOptionViewItem disabled = option;
        disabled.state &= ~QStyle::State_Enabled;
        QItemDelegate::paint(painter, disabled, index);
        return;
    }
    QItemDelegate::paint(painter, option, index);
}

QWidget *moxSettingsEditorVariantDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &,
                                                        const QModelIndex &index) const
{
    // Items are editable as a whole row; returning null here keeps the names and types from being
    // edited.
    if (index.column() != 2)
        return nullptr;
    const QVariant::Type type = index.data(Qt::UserRole).type();
    if (!isSupportedType(type))
        return nullptr;
    auto *lineEdit = new QLineEdit(parent);
    lineEdit->setFrame(false);
    // The line edit is the validator's parent and deletes it along with itself.
    if (QValidator *validator = validatorFor(*d, type, lineEdit))
        lineEdit->setValidator(validator);
    return lineEdit;
}

void moxSettingsEditorVariantDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    // Starts from the typed value, not from the cell's text. setText() also resets the modified
    // flag, on which setModelData() relies.
    if (auto *lineEdit = qobject_cast<QLineEdit *>(editor))
        lineEdit->setText(displayText(index.data(Qt::UserRole)));
}

void moxSettingsEditorVariantDelegate::setModelData(QWidget *editor, QAbstractItemModel *model,
                                                    const QModelIndex &index) const
{
    auto *lineEdit = qobject_cast<QLineEdit *>(editor);
    // Opening and closing an editor without typing writes nothing to the model, and so nothing to
    // the store.
    if (!lineEdit || !lineEdit->isModified())
        return;
    QVariant value;
    if (!valueFromText(lineEdit->text(), index.data(Qt::UserRole), &value))
        return;
    // The text is made from the converted value, so the cell shows what was understood:
    // "(300,0,0,255)" appears as "(255,0,0,255)". The tree's updateSetting() stores what is in
    // Qt::UserRole, so it is the second call that brings the new value to the store.
    model->setData(index, displayText(value), Qt::DisplayRole);
    model->setData(index, value, Qt::UserRole);
}

// Must agree with the switch in valueFromText(): a type listed here without a case there would
// open an editor whose input is always dropped.
bool moxSettingsEditorVariantDelegate::isSupportedType(QVariant::Type type)
{
    switch (type) {
    case QVariant::Bool:
    case QVariant::ByteArray:
    case QVariant::Char:
    case QVariant::Color:
    case QVariant::Date:
    case QVariant::DateTime:
    case QVariant::Double:
    case QVariant::Int:
    case QVariant::LongLong:
    case QVariant::Point:
    case QVariant::Rect:
    case QVariant::Size:
    case QVariant::String:
    case QVariant::StringList:
    case QVariant::Time:
    case QVariant::UInt:
    case QVariant::ULongLong:
        return true;
    default:
        return false;
    }
}

// The bracketed lists and ISO dates written here follow the layout that the patterns expect, so a
// change of format has to be made in both places.
QString moxSettingsEditorVariantDelegate::displayText(const QVariant &value)
{
    switch (value.type()) {
    case QVariant::ByteArray: {
        // Every byte: QVariant::toString() stops at the first zero byte.
        const QByteArray bytes = value.toByteArray();
        return QString::fromUtf8(bytes.constData(), bytes.size());
    }
    case QVariant::Bool:
    case QVariant::Char:
    case QVariant::Double:
    case QVariant::Int:
    case QVariant::LongLong:
    case QVariant::String:
    case QVariant::UInt:
    case QVariant::ULongLong:
        return value.toString();
    case QVariant::Color: {
        const QColor color = value.value<QColor>();
        return QString("(%1,%2,%3,%4)")
            .arg(color.red())
            .arg(color.green())
            .arg(color.blue())
            .arg(color.alpha());
    }
    case QVariant::Date:
        return value.toDate().toString(Qt::ISODate);
    case QVariant::DateTime:
        return value.toDateTime().toString(Qt::ISODate);
    case QVariant::Invalid:
        return "<Invalid>";
    case QVariant::Point: {
        const QPoint point = value.toPoint();
        return QString("(%1,%2)").arg(point.x()).arg(point.y());
    }
    case QVariant::Rect: {
        const QRect rect = value.toRect();
        return QString("(%1,%2,%3,%4)").arg(rect.x()).arg(rect.y()).arg(rect.width()).arg(rect.height());
    }
    case QVariant::Size: {
        const QSize size = value.toSize();
        return QString("(%1,%2)").arg(size.width()).arg(size.height());
    }
    case QVariant::StringList:
        return value.toStringList().join(',');
    case QVariant::Time:
        return value.toTime().toString(Qt::ISODate);
    default:
        // A type that cannot be edited shows its name in angle brackets, for example
        // "<QVariantMap>".
        return QString("<%1>").arg(QString::fromLatin1(value.typeName()));
    }
}

QValidator *moxSettingsEditorVariantDelegate::createValidator(QVariant::Type type, QObject *parent)
{
    return validatorFor(sharedPatterns(), type, parent);
}

bool moxSettingsEditorVariantDelegate::valueFromText(const QString &text, const QVariant &current,
                                                     QVariant *value)
{
    const QVariant::Type type = current.type();
    if (!isSupportedType(type))
        return false;
    const std::unique_ptr<QValidator> validator(createValidator(type, nullptr));
    if (validator) {
        // validate() takes its arguments by reference and may change them, so it works on a copy
        // of the text.
        QString input = text;
        int position = 0;
        if (validator->validate(input, position) != QValidator::Acceptable)
            return false;
    }

    // Matched once more for the captures, from which colours, points, rectangles and sizes are
    // read below. Doubles, strings and string lists have an empty pattern and skip this.
    QRegExp exp = sharedPatterns().pattern(type);
    if (!exp.isEmpty() && !exp.exactMatch(text))
        return false;

    bool ok = false;
    QVariant result;
    switch (type) {
    case QVariant::Bool:
        // The pattern has let through just the two words in either case, so whatever is not "true"
        // is "false".
        result = text.compare("true", Qt::CaseInsensitive) == 0;
        ok = true;
        break;
    case QVariant::ByteArray:
        // The counterpart of fromUtf8() in displayText(): "é" is one character in the editor and
        // two bytes in the value.
        result = text.toUtf8();
        ok = true;
        break;
    case QVariant::Char:
        ok = !text.isEmpty();
        if (ok)
            result = text.at(0);
        break;
    case QVariant::Color:
        // "(,,,)" gives four zeros, which is a fully transparent black.
        result = QColor(captureToChannel(exp.cap(1)), captureToChannel(exp.cap(2)),
                        captureToChannel(exp.cap(3)), captureToChannel(exp.cap(4)));
        ok = true;
        break;
    case QVariant::Date: {
        // The pattern admits days that do not exist, such as "2024-02-30"; the date comes back
        // invalid and the edit is refused.
        const QDate date = QDate::fromString(text, Qt::ISODate);
        ok = date.isValid();
        result = date;
        break;
    }
    case QVariant::DateTime: {
        const QDateTime dateTime = QDateTime::fromString(text, Qt::ISODate);
        ok = dateTime.isValid();
        result = dateTime;
        break;
    }
    case QVariant::Double: {
        const double number = text.toDouble(&ok);
        result = number;
        break;
    }
    case QVariant::Int: {
        // The pattern also accepts an empty text, "-" and "9999999999"; toInt() fails on all
        // three. Unlike a number left out of a point, an empty text is not read as 0.
        const int number = text.toInt(&ok);
        result = number;
        break;
    }
    case QVariant::LongLong: {
        const qlonglong number = text.toLongLong(&ok);
        result = number;
        break;
    }
    case QVariant::Point: {
        int x = 0, y = 0;
        ok = captureToInt(exp.cap(1), &x) && captureToInt(exp.cap(2), &y);
        result = QPoint(x, y);
        break;
    }
    case QVariant::Rect: {
        int x = 0, y = 0, width = 0, height = 0;
        ok = captureToInt(exp.cap(1), &x) && captureToInt(exp.cap(2), &y) &&
             captureToInt(exp.cap(3), &width) && captureToInt(exp.cap(4), &height) && spanFits(x, width) &&
             spanFits(y, height);
        // The QRect constructor already adds start and length, so it must not run before
        // spanFits() has passed. QPoint and QSize store their numbers as they are and need no such
        // check.
        if (ok)
            result = QRect(x, y, width, height);
        break;
    }
    case QVariant::Size: {
        int width = 0, height = 0;
        ok = captureToInt(exp.cap(1), &width) && captureToInt(exp.cap(2), &height);
        result = QSize(width, height);
        break;
    }
    case QVariant::String:
        result = text;
        ok = true;
        break;
    case QVariant::StringList:
        // Empty parts are kept: "a,,b" gives three strings, and an empty text gives a list with
        // one empty string.
        result = text.split(',');
        ok = true;
        break;
    case QVariant::Time: {
        const QTime time = QTime::fromString(text, Qt::ISODate);
        ok = time.isValid();
        result = time;
        break;
    }
    case QVariant::UInt: {
        const uint number = text.toUInt(&ok);
        result = number;
        break;
    }
    case QVariant::ULongLong: {
        const qulonglong number = text.toULongLong(&ok);
        result = number;
        break;
    }
    default:
        break;
    }
    // The value is assigned after this check, so a failed conversion leaves the caller's variable
    // alone.
    if (!ok)
        return false;
    *value = result;
    return true;
}
