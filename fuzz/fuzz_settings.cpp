// moxSettingsEditorVariantDelegate's text-to-value conversion: for each editable type (the first byte
// picks it; the rest is UTF-8 text), a text that passes the validator stores nothing or a value whose
// text form converts back to the same value; a text the validator refuses stores nothing.

#include "fuzzCommon.h"

#include <moxGui/moxSettingsEditorVariantDelegate>

#include <QApplication>
#include <QValidator>

#include <cmath>
#include <memory>

namespace {

const QVariant::Type types[] = {QVariant::Bool,     QVariant::ByteArray,  QVariant::Char,   QVariant::Color,
                                QVariant::Date,     QVariant::DateTime,   QVariant::Double, QVariant::Int,
                                QVariant::LongLong, QVariant::Point,      QVariant::Rect,   QVariant::Size,
                                QVariant::String,   QVariant::StringList, QVariant::Time,   QVariant::UInt,
                                QVariant::ULongLong};

bool sameValue(const QVariant &a, const QVariant &b)
{
    if (a.type() != b.type())
        return false;
    if (a.type() == QVariant::Double && std::isnan(a.toDouble()))
        return std::isnan(b.toDouble());
    return a == b;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::quiet();
    FUZZ_CHECK(fuzz::directory().isValid());
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", fuzz::directory().filePath(QStringLiteral("config")).toLocal8Bit());
    // Never destroyed: Qt's font caches outlive a static application object and would show as leaks.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QVariant::Type type = types[data[0] % (sizeof(types) / sizeof(types[0]))];
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), int(size - 1));
    FUZZ_CHECK(moxSettingsEditorVariantDelegate::isSupportedType(type));
    const QVariant current(type);

    std::unique_ptr<QValidator> validator(moxSettingsEditorVariantDelegate::createValidator(type, nullptr));
    bool passes = true;
    if (validator) {
        QString input = text;
        int position = 0;
        passes = validator->validate(input, position) == QValidator::Acceptable;
    }
    QVariant value = QStringLiteral("untouched");
    const bool stored = moxSettingsEditorVariantDelegate::valueFromText(text, current, &value);
    if (!stored) {
        FUZZ_CHECK(value == QVariant(QStringLiteral("untouched")));
        return 0;
    }
    FUZZ_CHECK(passes);
    FUZZ_CHECK(value.type() == type);
    const QString shown = moxSettingsEditorVariantDelegate::displayText(value);
    QVariant again;
    FUZZ_CHECK(moxSettingsEditorVariantDelegate::valueFromText(shown, current, &again));
    FUZZ_CHECK(sameValue(again, value));
    return 0;
}
