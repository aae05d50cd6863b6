#ifndef FILEDIALOGS_H
#define FILEDIALOGS_H

// The window's file dialogs answered from a timer, for tests that run them modally.

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QTimer>

#include <functional>
#include <memory>

// Runs action on the next file dialog, and again on every tick while that dialog stays open: its
// file system model, still loading, can undo a selection. A box over the dialog (overwrite?) is
// refused, and a dialog still open after 10 s is rejected, so the test fails instead of hanging.
inline void onNextFileDialog(std::function<void(QFileDialog *)> action)
{
    QTimer *timer = new QTimer;
    std::shared_ptr<int> tries = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, action, tries] {
        QWidget *modal = QApplication::activeModalWidget();
        if (QMessageBox *box = qobject_cast<QMessageBox *>(modal)) {
            qWarning("unexpected box over the file dialog: %s", qPrintable(box->text()));
            box->reject();
            return;
        }
        QFileDialog *dialog = qobject_cast<QFileDialog *>(modal);
        if (!dialog)
            return;
        if ((*tries)++ == 0)
            QObject::connect(dialog, &QDialog::finished, timer, [timer] {
                timer->stop();
                timer->deleteLater();
            });
        if (*tries > 200) {
            qWarning("file dialog still open after 10 s: rejected");
            dialog->reject();
            return;
        }
        action(dialog);
    });
    timer->start(50);
}

// Chooses the filter and the file in a file dialog and accepts it. selectFile leaves the name field
// alone while it has the focus, as it has in an active window: the name is typed into it as well.
inline void chooseFile(QFileDialog *dialog, const QString &filter, const QString &path)
{
    const QFileInfo info(path);
    dialog->selectNameFilter(filter);
    dialog->setDirectory(info.absolutePath());
    dialog->selectFile(path);
    if (QLineEdit *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit")))
        name->setText(info.fileName());
    QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);
}

#endif
