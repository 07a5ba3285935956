#pragma once

#include "character_set.h"
#include "set_file.h"

#include <QObject>
#include <QString>

#include <optional>

class QUndoStack;

namespace pixlet {

// The set being edited, apart from the widgets that show it: the eight slots as last recorded, which
// one is being edited, the file it belongs to, and the undo history of its changes. Every change is
// recorded as one step of Qt's undo stack; a step's first doing only records what the window did
// already, and undoing or redoing it announces the slot it changed so that the window shows it.
class SetDocument : public QObject {
    Q_OBJECT

  public:
    explicit SetDocument(QObject* parent);

    const CharacterSet& characters() const { return set; }
    const CharacterSlot& slot(int number) const { return set[static_cast<std::size_t>(number)]; }
    int current() const { return currentSlot; }
    void setCurrent(int number) { currentSlot = number; }

    QUndoStack* history() const { return undoStack; }

    // One step that leaves the current slot as `after`: a click, a stroke, a command, a loaded line.
    // Nothing is recorded when nothing changes.
    void record(const CharacterSlot& after, const QString& what);

    // A new name for the current slot; names typed one after another merge into one step.
    void rename(const std::string& name);

    // The set of a file just opened, or an empty one with no file: no history, nothing unsaved.
    // `stamp` is what the file was when it was read (nothing for a new file, a pipe, a device).
    void replace(const CharacterSet& opened, const QString& path, std::optional<FileStamp> stamp);

    const QString& filePath() const { return path; }
    // What the file was when it was last opened or saved, to tell whether another program changed it.
    const std::optional<FileStamp>& fileStamp() const { return stamp; }
    // After the set was written to `savedTo`, which is now as `stamp` says.
    void markSaved(const QString& savedTo, std::optional<FileStamp> stamp);
    bool isModified() const;

    // Puts a slot as an undo or redo leaves it.
    void put(int number, const CharacterSlot& value, bool announce);

  signals:
    // Undo or redo changed this slot.
    void slotRestored(int number);
    // The file or its unsaved state changed.
    void fileStateChanged();

  private:
    CharacterSet set{};
    int currentSlot = 0;
    QString path;
    std::optional<FileStamp> stamp;
    QUndoStack* undoStack = nullptr;
};

} // namespace pixlet
