/*
 * Turns each edit of the current slot into a command that holds the whole slot before and after
 * the change. The document's editing methods build a command and give it to pushChange(), which
 * drops it if nothing differs and otherwise pushes it on the undo stack. The push runs redo(),
 * which stores the slot through put() and so emits slotChanged; undo takes the same path with the
 * older value. The stack's clean state doubles as the saved state: replace() and markSaved() reset
 * it, and isModified() reads it.
 */
#include "set_document.h"

#include <QUndoCommand>
#include <QUndoStack>

namespace pixlet {
namespace {

// A change of one slot: redo() puts it as the change leaves it, undo() as it was. The text names the
// change, then, after a line break, how the menu's undo and redo entries call it.
class SlotCommand : public QUndoCommand {
  public:
    // The slot number is fixed here, so an undo reaches the slot that was changed even if another
    // one is current by then. The document itself is not touched until redo() runs.
    SlotCommand(SetDocument* document, const QString& name, const QString& menuName, CharacterSlot after)
        : QUndoCommand(name + QLatin1Char('\n') + menuName), document(document), number(document->current()),
          before(document->slot(number)), after(std::move(after)) {}

    // QUndoStack::push() calls this too, so the first change and a later redo are the same code.
    // Storing a whole slot rather than toggling cells makes a repeated call harmless.
    void redo() override { document->put(number, after); }
    void undo() override { document->put(number, before); }

    bool changesSomething() const { return before != after; }

    // Takes in the later command's change when both change the same slot.
    bool mergeWith(const QUndoCommand* other) override {
        // Qt offers a command for merging only when both ids are equal and not -1. The kinds that
        // do not override id() keep -1 and so remain separate steps.
        const auto* next = static_cast<const SlotCommand*>(other); // the same id, so the same kind
        if (next->number != number || !continues(*next)) {
            return false;
        }
        // `before` stays that of the first command. Names typed as "a", "ab", "abc" over an empty
        // one become one step, and a single undo goes back to the empty name.
        after = next->after;
        return true;
    }

  protected:
    // Whether `next`, of the same kind and slot, is the same step continued.
    virtual bool continues(const SlotCommand& /*next*/) const { return true; }

  private:
    // Members are initialised in the order declared here, and `before` is read from slot(number),
    // so `number` has to stay above it.
    SetDocument* document;
    int number;
    CharacterSlot before;
    CharacterSlot after;
};

// Ids of the commands that merge.
enum : int { DrawId = 1, RenameId };

class DrawCommand : public SlotCommand {
  public:
    DrawCommand(SetDocument* document, int cell, bool state, int stroke)
        : SlotCommand(document, QStringLiteral("Draw"), QStringLiteral("کشیدن"),
                      drawnSlot(document->slot(document->current()), cell, state)),
          stroke(stroke) {}

    int id() const override { return DrawId; }

  private:
    // Static, because it runs while the base class is being constructed. The slot is a copy, so
    // the document keeps its cells until redo(). Cells count from 1: cell 1 is index 0, and a cell
    // of 0 would fall outside the grid.
    static CharacterSlot drawnSlot(CharacterSlot slot, int cell, bool state) {
        slot.cells[static_cast<std::size_t>(cell - 1)] = state;
        return slot;
    }
    // Cells 1, 2 and 3 drawn with stroke 4 make one step, and a cell drawn with stroke 5 starts
    // the next. Stroke 0 stands for no stroke, so such cells stay apart.
    bool continues(const SlotCommand& next) const override {
        return stroke != 0 && static_cast<const DrawCommand&>(next).stroke == stroke;
    }

    int stroke;
};

// Computes the new cells at once from the current slot and carries its name over unchanged, as a
// slot is stored whole.
class GridCommandCommand : public SlotCommand {
  public:
    GridCommandCommand(SetDocument* document, GridCommand command)
        : SlotCommand(document, name(command), menuName(command),
                      {commandGrid(document->slot(document->current()).cells, command),
                       document->slot(document->current()).name}) {}

  private:
    static QString name(GridCommand command) {
        switch (command) {
        case GridCommand::ClearAll:
            return QStringLiteral("Clear");
        case GridCommand::FillAll:
            return QStringLiteral("Fill");
        case GridCommand::InvertAll:
            return QStringLiteral("Invert");
        }
        return {};
    }
    // The captions of the buttons.
    static QString menuName(GridCommand command) {
        switch (command) {
        case GridCommand::ClearAll:
            return QStringLiteral("پاک شدن همه");
        case GridCommand::FillAll:
            return QStringLiteral("پر شدن همه");
        case GridCommand::InvertAll:
            return QStringLiteral("معکوس شدن");
        }
        return {};
    }
};

class MoveCommand : public SlotCommand {
  public:
    MoveCommand(SetDocument* document, GridMove move)
        : SlotCommand(document, name(move), menuName(move),
                      {moveGrid(document->slot(document->current()).cells, move),
                       document->slot(document->current()).name}) {}

  private:
    static QString name(GridMove move) {
        switch (move) {
        case GridMove::ShiftUp:
            return QStringLiteral("Shift up");
        case GridMove::ShiftDown:
            return QStringLiteral("Shift down");
        case GridMove::ShiftLeft:
            return QStringLiteral("Shift left");
        case GridMove::ShiftRight:
            return QStringLiteral("Shift right");
        case GridMove::MirrorLeftRight:
            return QStringLiteral("Mirror left-right");
        case GridMove::MirrorTopBottom:
            return QStringLiteral("Mirror top-bottom");
        }
        return {};
    }
    // The captions of the grid's menu.
    static QString menuName(GridMove move) {
        switch (move) {
        case GridMove::ShiftUp:
            return QStringLiteral("جابجايي به بالا");
        case GridMove::ShiftDown:
            return QStringLiteral("جابجايي به پايين");
        case GridMove::ShiftLeft:
            return QStringLiteral("جابجايي به چپ");
        case GridMove::ShiftRight:
            return QStringLiteral("جابجايي به راست");
        case GridMove::MirrorLeftRight:
            return QStringLiteral("قرينه چپ و راست");
        case GridMove::MirrorTopBottom:
            return QStringLiteral("قرينه بالا و پايين");
        }
        return {};
    }
};

// The given name replaces the slot's name even when it is empty, so a caller that wants to keep
// the old name has to pass it.
class LoadLineCommand : public SlotCommand {
  public:
    LoadLineCommand(SetDocument* document, const CellGrid& cells, const std::string& name)
        : SlotCommand(document, QStringLiteral("Load line"), QStringLiteral("خواندن خط"), {cells, name}) {}
};

// Uses the base class's continues(), so renames of one slot that directly follow each other merge.
// A drawing between them ends the step, because Qt merges only with the latest command.
class RenameCommand : public SlotCommand {
  public:
    RenameCommand(SetDocument* document, const std::string& name)
        : SlotCommand(document, QStringLiteral("Rename"), QStringLiteral("تغییر نام"),
                      {document->slot(document->current()).cells, name}) {}

    int id() const override { return RenameId; }
};

// Pushes `command` when it changes something, and otherwise drops it.
void pushChange(QUndoStack* stack, SlotCommand* command) {
    // Pushing a change without effect would leave an undo step that does nothing, mark the set as
    // unsaved and throw away the steps that could still be redone. The stack owns what it is given
    // and may delete it at once after a merge, so `command` must not be used after the push.
    if (command->changesSomething()) {
        stack->push(command);
    } else {
        delete command;
    }
}

} // namespace

SetDocument::SetDocument(QObject* parent) : QObject(parent), undoStack(new QUndoStack(this)) {
    connect(undoStack, &QUndoStack::cleanChanged, this, &SetDocument::fileStateChanged);
}

void SetDocument::draw(int cell, bool state, int stroke) {
    pushChange(undoStack, new DrawCommand(this, cell, state, stroke));
}

void SetDocument::apply(GridCommand command) {
    pushChange(undoStack, new GridCommandCommand(this, command));
}

void SetDocument::move(GridMove move) {
    pushChange(undoStack, new MoveCommand(this, move));
}

void SetDocument::loadLine(const CellGrid& cells, const std::string& name) {
    pushChange(undoStack, new LoadLineCommand(this, cells, name));
}

void SetDocument::rename(const std::string& name) {
    pushChange(undoStack, new RenameCommand(this, name));
}

// The history goes first, since its commands hold slots of the old set. `opened` can be this
// document's own set, as openFile() passes it for a path with no file, so `set` must not be
// emptied before the copy. slotChanged is not emitted; the signal at the end is the one sent with
// the new set and path in place.
void SetDocument::replace(const CharacterSet& opened, const QString& openedPath,
                          std::optional<FileStamp> openedStamp) {
    undoStack->clear();
    set = opened;
    currentSlot = 0;
    path = openedPath;
    stamp = openedStamp;
    emit fileStateChanged();
}

// The path and stamp are stored before setClean(), whose cleanChanged may already make listeners
// read them. That signal comes only when the clean state flips, so the explicit one is needed when
// an unchanged set is saved under a new name.
void SetDocument::markSaved(const QString& savedTo, std::optional<FileStamp> savedStamp) {
    path = savedTo;
    stamp = savedStamp;
    undoStack->setClean();
    emit fileStateChanged();
}

// Undoing or redoing back to the step that was last saved makes the set unmodified again.
bool SetDocument::isModified() const {
    return !undoStack->isClean();
}

// Bypasses the history, so edits go through commands instead. The value is stored before the
// signal, and listeners read the new slot.
void SetDocument::put(int number, const CharacterSlot& value) {
    set[static_cast<std::size_t>(number)] = value;
    emit slotChanged(number);
}

} // namespace pixlet
