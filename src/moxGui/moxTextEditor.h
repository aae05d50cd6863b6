#ifndef MOXTEXTEDITOR_H
#define MOXTEXTEDITOR_H

// A plain-text editor with a margin of line numbers and revision bars, a band under the current line and
// zoom by Control and the mouse wheel; its content is a moxTextEditorDocument.

#include <QPlainTextEdit>

class moxTextEditorDocument;
class moxTextEditorPrivate;

class moxTextEditor : public QPlainTextEdit
{
    Q_OBJECT

public:
    explicit moxTextEditor(QWidget *parent = nullptr);
    ~moxTextEditor() override;

    moxTextEditorDocument *textEditorDocument() const;
    // The document's states, not the widget's.
    bool isReadOnly() const;
    bool isModified() const;
    QString fileName() const;
    // Why the last open or save failed (the document's errorString()); empty after a success.
    QString errorString() const;

    bool showLineNumbers() const;
    bool showCurrentLine() const;
    bool showRevisions() const;
    void setShowLineNumbers(bool show);
    void setShowCurrentLine(bool show);
    void setShowRevisions(bool show);

    int currentLineNumber() const;
    int currentColumnNumber() const;
    QString currentLine() const;
    QString textUnderCursor() const;

    QColor backgroundColor() const;
    void setBackgroundColor(const QColor &color);
    QColor foregroundColor() const;
    void setForegroundColor(const QColor &color);
    int backgroundOpacity() const;
    void setBackgroundOpacity(int opacity);

    int extraAreaWidth() const;
    void extraAreaPaintEvent(QPaintEvent *event);

signals:
    void titleChanged(const QString &title);
    void documentChanged();
    void closed();

public slots:
    bool open(const QString &fileName);
    bool save(const QString &fileName);
    bool save();
    bool close();
    // The group "editor" of the framework's settings store.
    void readSettings();
    void writeSettings();
    void zoomIn(int range);
    void zoomIn();
    void zoomOut(int range);
    void zoomOut();

protected slots:
    void onBlockCountChanged(int count);
    void onModificationChanged(bool modified);
    void onUpdateExtraAreaWidth();
    void onCursorPositionChanged();
    void onUpdateRequest(const QRect &rect, int dy);

protected:
    // Asked before a save replaces the document's file that another program changed since it was
    // opened; the default asks the user in a question box. False writes nothing.
    virtual bool askReplaceChanged(const QString &fileName);

    void wheelEvent(QWheelEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    Q_DISABLE_COPY(moxTextEditor)
    void placeExtraArea();
    moxTextEditorPrivate *d;
};

#endif
