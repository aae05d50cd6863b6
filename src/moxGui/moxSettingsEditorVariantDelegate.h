#ifndef MOXSETTINGSEDITORVARIANTDELEGATE_H
#define MOXSETTINGSEDITORVARIANTDELEGATE_H

// Item delegate of the settings editor's value column: a line edit whose validator fits the value's type,
// and the conversion of its text back to a value of that type.

#include <QItemDelegate>
#include <QVariant>

class QValidator;
class moxSettingsEditorVariantDelegatePrivate;

class moxSettingsEditorVariantDelegate : public QItemDelegate
{
    Q_OBJECT

public:
    explicit moxSettingsEditorVariantDelegate(QObject *parent = nullptr);
    ~moxSettingsEditorVariantDelegate() override;

    void paint(QPainter *painter, const QStyleOptionViewItem &option,
               const QModelIndex &index) const override;
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                          const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;

    // The types whose values can be edited.
    static bool isSupportedType(QVariant::Type type);
    // The text form of value, as the value column shows it.
    static QString displayText(const QVariant &value);
    // The validator of the editor for values of type (owned by parent), or null when the type takes any text.
    static QValidator *createValidator(QVariant::Type type, QObject *parent);
    // Builds a value of current's type from text. False, with value untouched, when the type is not
    // supported, the text does not validate or it does not convert to that type.
    static bool valueFromText(const QString &text, const QVariant &current, QVariant *value);

private:
    Q_DISABLE_COPY(moxSettingsEditorVariantDelegate)
    moxSettingsEditorVariantDelegatePrivate *d;
};

#endif
