#include "set_document.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace pixlet {
namespace {

// A change of one slot, from how it was to how it is.
class SlotChange : public QUndoCommand {
  public:
    static constexpr int RenameId = 1;

    SlotChange(SetDocument* document, int number, CharacterSlot before, CharacterSlot after,
               const QString& what, bool rename)
        : QUndoCommand(what), document(document), number(number), before(std::move(before)),
          after(std::move(after)), isRename(rename) {}

    void redo() override {
        document->put(number, after, !first);
        first = false;
    }
    void undo() override { document->put(number, before, true); }

    int id() const override { return isRename ? RenameId : -1; }

    bool mergeWith(const QUndoCommand* other) override {
        const auto* next = static_cast<const SlotChange*>(other); // same id, so a rename too
        if (next->number != number) {
            return false;
        }
        after = next->after;
        return true;
    }

  private:
    SetDocument* document;
    int number;
    CharacterSlot before;
    CharacterSlot after;
    bool isRename;
    bool first = true;
};

} // namespace

SetDocument::SetDocument(QObject* parent) : QObject(parent), undoStack(new QUndoStack(this)) {
    connect(undoStack, &QUndoStack::cleanChanged, this, &SetDocument::fileStateChanged);
}

void SetDocument::record(const CharacterSlot& after, const QString& what) {
    const CharacterSlot& before = slot(currentSlot);
    if (after != before) {
        undoStack->push(new SlotChange(this, currentSlot, before, after, what, false));
    }
}

void SetDocument::rename(const std::string& name) {
    CharacterSlot after = slot(currentSlot);
    if (after.name == name) {
        return;
    }
    after.name = name;
    undoStack->push(
        new SlotChange(this, currentSlot, slot(currentSlot), after, QStringLiteral("rename"), true));
}

void SetDocument::replace(const CharacterSet& opened, const QString& openedPath,
                          std::optional<FileStamp> openedStamp) {
    undoStack->clear();
    set = opened;
    currentSlot = 0;
    path = openedPath;
    stamp = openedStamp;
    emit fileStateChanged();
}

void SetDocument::markSaved(const QString& savedTo, std::optional<FileStamp> savedStamp) {
    path = savedTo;
    stamp = savedStamp;
    undoStack->setClean();
    emit fileStateChanged();
}

bool SetDocument::isModified() const {
    return !undoStack->isClean();
}

void SetDocument::put(int number, const CharacterSlot& value, bool announce) {
    set[static_cast<std::size_t>(number)] = value;
    if (announce) {
        emit slotRestored(number);
    }
}

} // namespace pixlet
