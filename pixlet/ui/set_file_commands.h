#pragma once

#include "character_set.h"

#include <QObject>
#include <QString>

#include <functional>

class QWidget;

namespace pixlet {

class SetDocument;

// Saving and opening the set from the window: the dialogs that name a file, the messages when a file
// does not open or cannot be written, the question before unsaved changes are lost, and the window
// title that names the file.
class SetFileCommands : public QObject {
    Q_OBJECT

  public:
    // `format` tells the format chosen at the moment of saving.
    SetFileCommands(QWidget* window, SetDocument* document, std::function<CodeFormat()> format);

    // To the set's own file, or the first time to one the user names; false when nothing was written.
    bool save();
    bool saveAs();
    // After the question about unsaved changes, a file the user chooses.
    void open();
    // A path with no file behind it becomes the file to save to. False, with a message, when the file
    // gives no set; the set then stays as it was.
    bool openFile(const QString& path);
    // True when nothing is unsaved, or the user saved it or let it go.
    bool mayDiscardChanges();

  signals:
    // A set was opened from a file whose declarations are written in `format`.
    void opened(pixlet::CodeFormat format);
    // Something the user should know about what was just saved (names written under others).
    void notice(const QString& message);

  private:
    // With `askIfChanged`, a file that changed on disk since it was opened or saved is overwritten
    // only when the user says so.
    bool writeTo(const QString& path, bool askIfChanged);
    bool changedOnDisk(const QString& path) const;
    void showFileState();

    QWidget* window;
    SetDocument* document;
    std::function<CodeFormat()> format;
    // The window's caption while the set has no file.
    QString caption;
};

} // namespace pixlet
