/*
 * Leads the user's file actions through dialogs to the disk and back into the document. Saving
 * ends in writeTo(), which asks about outside changes, writes the header and then marks the
 * document saved; opening ends in openFile(), which reads the file and replaces the document's
 * set. On an error or a refusal both return before the document is changed. The window title
 * follows the document's fileStateChanged signal, so these paths do not set it themselves.
 */
#include "set_file_commands.h"

#include "line_error_text.h"
#include "set_document.h"
#include "set_file.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QMessageBox>
#include <QWidget>

namespace pixlet {
namespace {

const QString SetFiles = QStringLiteral("C headers (*.h *.hpp);;All files (*)");

} // namespace

// The caption is read once, here, so the window needs its plain title before this object is made.
SetFileCommands::SetFileCommands(QWidget* window, SetDocument* document, std::function<CodeFormat()> format)
    : QObject(window), window(window), document(document), format(std::move(format)),
      caption(window->windowTitle()) {
    connect(document, &SetDocument::fileStateChanged, this, &SetFileCommands::showFileState);
}

bool SetFileCommands::save() {
    return document->filePath().isEmpty() ? saveAs() : writeTo(document->filePath(), true);
}

bool SetFileCommands::saveAs() {
    const QString suggested =
        document->filePath().isEmpty() ? QStringLiteral("characters.h") : document->filePath();
    const QString path =
        QFileDialog::getSaveFileName(window, QStringLiteral("ذخیرهٔ کاراکترها"), suggested, SetFiles);
    // The dialog itself asks before an existing file is replaced.
    return !path.isEmpty() && writeTo(path, false);
}

// A document without a stamp differs from any file that exists. If a path was opened before it had
// a file and another program has since made one, the first save therefore asks.
bool SetFileCommands::changedOnDisk(const QString& path) const {
    const std::optional<FileStamp> now = fileStamp(path);
    // Gone, or a pipe or a device: nothing on disk is overwritten.
    return now && now != document->fileStamp();
}

bool SetFileCommands::writeTo(const QString& path, bool askIfChanged) {
    if (askIfChanged && changedOnDisk(path) &&
        QMessageBox::question(window, caption, changedOnDiskText(path),
                              QMessageBox::Save | QMessageBox::Cancel,
                              QMessageBox::Cancel) != QMessageBox::Save) {
        return false;
    }
    // The format is asked for at each save, and the header is given the file's name without its
    // directories.
    const std::string header =
        setHeader(document->characters(), format(), QFileInfo(path).fileName().toStdString());
    if (const std::optional<FileError> error = writeWholeFile(path, QByteArray::fromStdString(header))) {
        // The set keeps its file, its history and its unsaved changes.
        QMessageBox::warning(window, caption, fileErrorText(*error, path));
        return false;
    }
    // The stamp is taken after the write; with the earlier one, the next save would take this
    // program's own writing for an outside change.
    document->markSaved(path, fileStamp(path));
    if (const std::vector<Renaming> renamed = renamings(document->characters()); !renamed.empty()) {
        emit notice(renamedText(renamed));
    }
    return true;
}

void SetFileCommands::open() {
    if (!mayDiscardChanges()) {
        return;
    }
    const QString path = QFileDialog::getOpenFileName(window, QStringLiteral("باز کردن کاراکترها"),
                                                      QFileInfo(document->filePath()).path(), SetFiles);
    if (!path.isEmpty()) {
        openFile(path);
    }
}

// Does not ask about unsaved changes: open() does so before it comes here, and any other caller
// has to see to it.
bool SetFileCommands::openFile(const QString& path) {
    const std::variant<bool, FileError> exists = fileExists(path);
    if (const auto* error = std::get_if<FileError>(&exists)) {
        QMessageBox::warning(window, caption, fileErrorText(*error, path)); // a loop of links
        return false;
    }
    if (!std::get<bool>(exists)) {
        // A new file, written at the first save.
        document->replace(document->characters(), path, std::nullopt);
        return true;
    }
    const std::variant<OpenedSet, FileError> read = readSetFile(path);
    if (const auto* error = std::get_if<FileError>(&read)) {
        QMessageBox::warning(window, caption, fileErrorText(*error, path));
        return false;
    }
    // The set is in place before `opened` is emitted, so a listener that reads the document finds
    // the new characters.
    document->replace(std::get<OpenedSet>(read).characters, path, fileStamp(path));
    emit opened(std::get<OpenedSet>(read).format);
    return true;
}

bool SetFileCommands::mayDiscardChanges() {
    if (!document->isModified()) {
        return true;
    }
    switch (QMessageBox::question(window, caption, unsavedChangesText(),
                                  QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel,
                                  QMessageBox::Save)) {
    // A save that fails or is cancelled returns false, so the changes are not discarded after it.
    case QMessageBox::Save:
        return save();
    case QMessageBox::Discard:
        return true;
    default:
        return false;
    }
}

void SetFileCommands::showFileState() {
    const QString path = document->filePath();
    if (path.isEmpty()) {
        window->setWindowTitle(caption);
        return;
    }
    // Qt shows its mark for unsaved changes in place of [*], and needs that marker in the title
    // before setWindowModified() turns the mark on.
    window->setWindowTitle(QStringLiteral("%1[*] - %2").arg(QFileInfo(path).fileName(), caption));
    window->setWindowModified(document->isModified());
}

} // namespace pixlet
