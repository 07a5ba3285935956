#include "cell_grid_window.h"

#include "character_strip.h"
#include "form_controls.h"
#include "grid_input.h"
#include "line_error_text.h"
#include "line_reading.h"
#include "set_document.h"
#include "set_file_commands.h"
#include "window_look.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStyle>
#include <QToolTip>
#include <QUndoStack>

namespace pixlet {
namespace {

// The outer size of 7200 x 3960 twips held a 45-twip border on each side and a caption above the client
// area. The width keeps what was left inside the borders; the height is what the lowest control, Frame2
// ending at 3855, needs with the 120-twip margin that Frame4 keeps at the left; the strip of the eight
// characters lies below, with the same margin around it.
constexpr int ClientWidth = 7200 - 2 * 45;
constexpr int GridHeight = 3855 + 120;
constexpr int StripMargin = 8;

const QString Caption = QStringLiteral("کدسازي براي نمايشگر");

} // namespace

CellGridWindow::CellGridWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      document(new SetDocument(this)) {
    buildForm();
    buildGrid();
    buildCodeLine();
    buildButtons();
    buildMenu();
    buildStrip();
    giveCellsTheirCursor();
}

void CellGridWindow::buildForm() {
    setObjectName("Form1");
    setWindowTitle(Caption);
    setWindowIcon(drawWindowIcon());
    setColour(this, QPalette::Window, fromBgr(FormBackColour));
    setColour(this, QPalette::WindowText, fromBgr(0x00000000));
    setAutoFillBackground(true);
    setFont(captionFont(SmallFontPixels, false));
}

void CellGridWindow::buildGrid() {
    // The outlines first, so that the cells lie over their inner halves.
    Shape2 = makeOutline(this, "Shape2", twipsRect(360, 600, 2055, 3135), 0x000040C0, 7);
    Shape1 = makeOutline(this, "Shape1", twipsRect(480, 720, 1815, 2895), 0x000080FF, 10);

    const QString style = cellStyle();
    for (int cell = 1; cell <= CellCount; ++cell) {
        const auto [row, column] = cellPosition(cell);
        auto* button = new QPushButton(this);
        button->setObjectName(QStringLiteral("ch%1").arg(cell));
        button->setGeometry(twipsRect(480 + 360 * column, 720 + 360 * row, 375, 375));
        button->setCheckable(true);
        button->setStyleSheet(style);
        // toggled reports every real change of the cell, from a click or from setChecked, and no other.
        connect(button, &QPushButton::toggled, this, [this, cell] { cellToggled(cell); });
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QPushButton::customContextMenuRequested, this,
                [this, button](const QPoint& at) { gridMenu->popup(button->mapToGlobal(at)); });
        ch[static_cast<std::size_t>(cell - 1)] = button;
    }
    input = new GridInput(ch, this);
    connect(input, &GridInput::strokeBegan, this, [this] { stroke = ++strokeCount; });
    connect(input, &GridInput::strokeEnded, this, [this] { stroke = 0; });
}

void CellGridWindow::buildCodeLine() {
    Frame4 = makeFrame(this, "Frame4", twipsRect(120, 0, 6975, 495), false);
    Text1 = new QLineEdit(Frame4);
    Text1->setObjectName("Text1");
    Text1->setGeometry(twipsRect(0, 120, 6975, 375));
    fitCodeLine(CodeFormat::Line);
    setColour(Text1, QPalette::Base, fromBgr(0x00FFFFC0));
    Text1->setToolTip(loadHint());
    connect(Text1, &QLineEdit::textChanged, this, &CellGridWindow::lineChanged);
    connect(Text1, &QLineEdit::textEdited, this, &CellGridWindow::takeTypedName);
    connect(Text1, &QLineEdit::returnPressed, this, &CellGridWindow::loadTypedLine);
}

void CellGridWindow::buildButtons() {
    Frame3 = makeFrame(this, "Frame3", twipsRect(2760, 600, 4335, 615), false);
    Command5 = makeCommand(Frame3, "Command5", twipsRect(240, 0, 3855, 510), QStringLiteral("کپي شدن کد"),
                           0x0080FF80);
    Command5->setEnabled(false);
    connect(Command5, &QPushButton::clicked, this, &CellGridWindow::copyLine);

    Frame2 = makeFrame(this, "Frame2", twipsRect(2760, 1200, 4335, 2655), true);
    Command2 = makeCommand(Frame2, "Command2", twipsRect(240, 480, 3855, 510), QStringLiteral("پاک شدن همه"),
                           0x00C0FFC0);
    Command3 = makeCommand(Frame2, "Command3", twipsRect(240, 1080, 3855, 510), QStringLiteral("پر شدن همه"),
                           0x00C0FFC0);
    Command4 = makeCommand(Frame2, "Command4", twipsRect(240, 1680, 3855, 510), QStringLiteral("معکوس شدن"),
                           0x00C0FFC0);
    connect(Command2, &QPushButton::clicked, this, &CellGridWindow::clearAll);
    connect(Command3, &QPushButton::clicked, this, &CellGridWindow::fillAll);
    connect(Command4, &QPushButton::clicked, this, &CellGridWindow::invertAll);
}

void CellGridWindow::buildMenu() {
    // The grid's own commands, on its context menu and on keys while a cell has the focus.
    gridMenu = new QMenu(this);
    gridMenu->setObjectName("gridMenu");
    const struct {
        const char* name;
        QString text;
        QKeySequence keys;
        GridMove move;
        bool lastOfGroup;
    } moves[] = {
        {"shiftUp", QStringLiteral("جابجايي به بالا"), QKeySequence(Qt::SHIFT | Qt::Key_Up),
         GridMove::ShiftUp, false},
        {"shiftDown", QStringLiteral("جابجايي به پايين"), QKeySequence(Qt::SHIFT | Qt::Key_Down),
         GridMove::ShiftDown, false},
        {"shiftLeft", QStringLiteral("جابجايي به چپ"), QKeySequence(Qt::SHIFT | Qt::Key_Left),
         GridMove::ShiftLeft, false},
        {"shiftRight", QStringLiteral("جابجايي به راست"), QKeySequence(Qt::SHIFT | Qt::Key_Right),
         GridMove::ShiftRight, true},
        {"mirrorLeftRight", QStringLiteral("قرينه چپ و راست"), QKeySequence(Qt::SHIFT | Qt::Key_H),
         GridMove::MirrorLeftRight, false},
        {"mirrorTopBottom", QStringLiteral("قرينه بالا و پايين"), QKeySequence(Qt::SHIFT | Qt::Key_V),
         GridMove::MirrorTopBottom, true},
    };
    for (const auto& move : moves) {
        connect(addGridAction(move.name, move.text, move.keys), &QAction::triggered, this,
                [this, m = move.move] { moveCells(m); });
        if (move.lastOfGroup) {
            gridMenu->addSeparator();
        }
    }
    // The commands of the buttons, under the buttons' captions and with the buttons' handlers.
    copyAction = addGridAction("copyLine", Command5->text(), QKeySequence(Qt::CTRL | Qt::Key_C));
    copyAction->setEnabled(false);
    connect(copyAction, &QAction::triggered, this, &CellGridWindow::copyLine);
    connect(addGridAction("clearAll", Command2->text(), QKeySequence(Qt::Key_Delete)), &QAction::triggered,
            this, &CellGridWindow::clearAll);
    connect(addGridAction("fillAll", Command3->text(), QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, &CellGridWindow::fillAll);
    connect(addGridAction("invertAll", Command4->text(), QKeySequence(Qt::CTRL | Qt::Key_I)),
            &QAction::triggered, this, &CellGridWindow::invertAll);

    // The commands of the whole window, on their keys anywhere in it; in Text1 its own undo and redo win.
    gridMenu->addSeparator();
    // The undo stack's own actions, which name the step they take back or do again.
    QUndoStack* history = document->history();
    placeWindowAction(history->createUndoAction(this, QStringLiteral("واگرد")), "undo",
                      {QKeySequence(Qt::CTRL | Qt::Key_Z)});
    placeWindowAction(history->createRedoAction(this, QStringLiteral("انجام دوباره")), "redo",
                      {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), QKeySequence(Qt::CTRL | Qt::Key_Y)});
    connect(addWindowAction("copyAll", QStringLiteral("کپی همه"),
                            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_C)}),
            &QAction::triggered, this, &CellGridWindow::copyAll);
    gridMenu->addSeparator();
    connect(addWindowAction("open", QStringLiteral("باز کردن…"), {QKeySequence(Qt::CTRL | Qt::Key_O)}),
            &QAction::triggered, this, [this] { files->open(); });
    connect(addWindowAction("save", QStringLiteral("ذخیره"), {QKeySequence(Qt::CTRL | Qt::Key_S)}),
            &QAction::triggered, this, [this] { files->save(); });
    connect(addWindowAction("saveAs", QStringLiteral("ذخیره با نام دیگر…"),
                            {QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S)}),
            &QAction::triggered, this, [this] { files->saveAs(); });
    // Ctrl+1 ... Ctrl+8 choose the character to edit; they are on the slots' tooltips, not the menu.
    for (int slot = 0; slot < SlotCount; ++slot) {
        auto* choose = new QAction(this);
        choose->setObjectName(QStringLiteral("chooseSlot%1").arg(slot));
        choose->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + slot)));
        choose->setShortcutContext(Qt::WindowShortcut);
        connect(choose, &QAction::triggered, this, [this, slot] { selectSlot(slot); });
        addAction(choose);
    }
}

void CellGridWindow::buildStrip() {
    strip = new CharacterStrip(this);
    strip->move(StripMargin, fromTwips(GridHeight) + StripMargin / 2);
    setFixedSize(fromTwips(ClientWidth), strip->geometry().bottom() + 1 + StripMargin);
    connect(strip, &CharacterStrip::slotChosen, this, [this](int slot) {
        selectSlot(slot);
        input->giveFocusBack();
    });
    connect(strip, &CharacterStrip::formatChosen, this, [this](CodeFormat format) {
        fitCodeLine(format);
        writeCodeLine();
        input->giveFocusBack();
    });
    connect(strip, &CharacterStrip::copyAllClicked, this, [this] {
        copyAll();
        input->giveFocusBack();
    });
    connect(document, &SetDocument::slotChanged, this, &CellGridWindow::slotChanged);
    files = new SetFileCommands(this, document, [this] { return strip->format(); });
    connect(files, &SetFileCommands::notice, this, &CellGridWindow::showError);
    connect(files, &SetFileCommands::opened, this, [this](CodeFormat format) {
        strip->showSet(document->characters());
        strip->setFormat(format); // so that saving keeps the file's format
        selectSlot(0);
    });
}

void CellGridWindow::closeEvent(QCloseEvent* event) {
    if (!files->mayDiscardChanges()) {
        event->ignore();
        return;
    }
    restoreCellsCursor();
    event->accept();
}

QAction* CellGridWindow::addGridAction(const char* name, const QString& text, const QKeySequence& keys) {
    auto* action = new QAction(text, this);
    action->setObjectName(name);
    action->setShortcut(keys);
    // The keys work while one of the cells has the focus, and nowhere else: in Text1 they keep their
    // usual meaning.
    action->setShortcutContext(Qt::WidgetShortcut);
    action->setShortcutVisibleInContextMenu(true);
    for (QPushButton* cell : ch) {
        cell->addAction(action);
    }
    gridMenu->addAction(action);
    return action;
}

QAction* CellGridWindow::addWindowAction(const char* name, const QString& text,
                                         const QList<QKeySequence>& keys) {
    auto* action = new QAction(text, this);
    placeWindowAction(action, name, keys);
    return action;
}

void CellGridWindow::placeWindowAction(QAction* action, const char* name, const QList<QKeySequence>& keys) {
    action->setObjectName(name);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    action->setShortcutVisibleInContextMenu(true);
    addAction(action);
    gridMenu->addAction(action);
}

void CellGridWindow::applyToGrid(GridCommand command) {
    document->apply(command);
    input->giveFocusBack();
}

void CellGridWindow::moveCells(GridMove move) {
    document->move(move);
}

void CellGridWindow::giveCellsTheirCursor() {
    // One cursor for all cells that says "draw here".
    SavedCursor = ch.front()->cursor();
    for (QPushButton* cell : ch) {
        cell->setCursor(Qt::CrossCursor);
    }
}

void CellGridWindow::restoreCellsCursor() {
    for (QPushButton* cell : ch) {
        cell->setCursor(SavedCursor);
    }
}

void CellGridWindow::cellToggled(int cell) {
    // The model takes the change, and the grid then shows it, running Coder.
    document->draw(cell, ch[static_cast<std::size_t>(cell - 1)]->isChecked(), stroke);
}

void CellGridWindow::fitCodeLine(CodeFormat format) {
    // The widest line of any drawing fits the box, in the described face where it is installed and
    // otherwise in the size or cut of the substitute nearest to it that keeps the line whole.
    CellGrid full{};
    full.fill(true);
    const QString widest = QString::fromStdString(declaration(full, UnnamedArray, format));
    const int inside = Text1->width() - 2 * Text1->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) - 6;
    Text1->setFont(fittingFont({firstArabicFamily({"MS Sans Serif"}), "DejaVu Sans", "DejaVu Sans Condensed"},
                               SmallFontPixels, 9, true, {widest}, inside));
}

void CellGridWindow::writeCodeLine() {
    nameMessage.clear();
    Text1->setText(QString::fromStdString(slotLine(editedSlot(), strip->format())));
    emit coderRan(Text1->text());
}

void CellGridWindow::clearAll() {
    applyToGrid(GridCommand::ClearAll);
}

void CellGridWindow::fillAll() {
    applyToGrid(GridCommand::FillAll);
}

void CellGridWindow::invertAll() {
    applyToGrid(GridCommand::InvertAll);
}

void CellGridWindow::copyLine() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(Text1->text());
    input->giveFocusBack();
}

void CellGridWindow::lineChanged() {
    Command5->setEnabled(!Text1->text().isEmpty());
    copyAction->setEnabled(Command5->isEnabled());
    // An error was about the text as it stood; once the text changes it no longer applies, unless it
    // is about the name the user is typing, which Text1Edited has just checked.
    if (Text1->toolTip() != loadHint() && (nameMessage.isEmpty() || Text1->toolTip() != nameMessage)) {
        Text1->setToolTip(loadHint());
        QToolTip::hideText();
    }
    // A paste longer than the line holds was cut; it says so rather than read the rest.
    if (Text1->text().size() >= Text1->maxLength()) {
        showError(lineTooLongText(Text1->maxLength()));
    }
}

void CellGridWindow::takeTypedName() {
    // The name the user gives the array stays with the character, if C can take it.
    const std::optional<std::string> name = declaredName(Text1->text());
    if (name && !isReservedName(*name)) {
        nameMessage.clear();
        if (*name != editedName) {
            editedName = *name;
            document->rename(editedName);
        }
        return;
    }
    // A name that cannot stand is refused, and the line says so; a word of the type, such as "char"
    // while "char?" is being replaced, is no name yet.
    const QString written = writtenArrayName(Text1->text());
    nameMessage.clear();
    if (!written.isEmpty() && (name || !isIdentifier(written.toStdString()))) {
        nameMessage = badNameText(written);
        showError(nameMessage);
    }
}

void CellGridWindow::showError(const QString& message) {
    Text1->setToolTip(message);
    if (!Text1->isVisible()) {
        return;
    }
    // Below the line; but a tip that opens under the mouse takes the mouse from the widget there, and
    // Qt then hides it at once: with the mouse in that place it stands at the mouse, as a tooltip does,
    // which Qt puts beside the pointer.
    const QPoint below = Text1->mapToGlobal(QPoint(0, Text1->height()));
    const QRect tipPlace(below, QSize(width(), 3 * QFontMetrics(QToolTip::font()).lineSpacing() + 16));
    QToolTip::showText(tipPlace.contains(QCursor::pos()) ? QCursor::pos() : below, message, Text1);
}

void CellGridWindow::loadTypedLine() {
    if (Text1->text().size() >= Text1->maxLength()) {
        showError(lineTooLongText(Text1->maxLength()));
        return;
    }
    const LineReading reading = readRowValues(Text1->text());
    if (const auto* error = std::get_if<LineError>(&reading)) {
        // The grid and the text stay as they are, so that the user can mend the line.
        showError(lineErrorText(*error));
        return;
    }
    Text1->setToolTip(loadHint());
    QToolTip::hideText();
    std::string name = editedName;
    if (const std::optional<std::string> declared = declaredName(Text1->text());
        declared && !isReservedName(*declared)) {
        name = *declared;
    }
    const CellGrid loaded = gridFromRowValues(std::get<RowValues>(reading));
    if (loaded == shownCells && name == editedName) {
        // Nothing changes, so nothing rewrites the line; it is put into the tool's own form here.
        writeCodeLine();
        return;
    }
    document->loadLine(loaded, name);
}

void CellGridWindow::selectSlot(int slot) {
    input->stopPainting();
    document->setCurrent(slot);
    strip->setCurrent(slot);
    showSlot(slot, true);
}

void CellGridWindow::slotChanged(int slot) {
    if (slot != document->current()) {
        selectSlot(slot); // an undo shows the character it changes
        return;
    }
    showSlot(slot, false);
}

void CellGridWindow::showSlot(int slot, bool whole) {
    const CharacterSlot& shown = document->slot(slot);
    bool changed = whole || shown.name != editedName;
    editedName = shown.name;
    for (std::size_t i = 0; i < shownCells.size(); ++i) {
        if (shownCells[i] == shown.cells[i]) {
            continue;
        }
        shownCells[i] = shown.cells[i];
        // A cell the user toggled shows its state already; no other is toggled but here.
        const QSignalBlocker quiet(ch[i]);
        ch[i]->setChecked(shown.cells[i]);
        writeCodeLine();
        changed = true;
    }
    if (changed && Text1->text().toStdString() != slotLine(shown, strip->format())) {
        writeCodeLine();
    }
    strip->showSlot(slot, shown.cells);
}

bool CellGridWindow::openFile(const QString& path) {
    return files->openFile(path);
}

void CellGridWindow::copyAll() {
    const std::string code = setCode(document->characters(), strip->format());
    if (!code.empty()) {
        QGuiApplication::clipboard()->setText(QString::fromStdString(code));
        if (const std::vector<Renaming> renamed = renamings(document->characters()); !renamed.empty()) {
            showError(renamedText(renamed));
        }
    }
}

CellGrid CellGridWindow::cellStates() const {
    return shownCells;
}

CharacterSlot CellGridWindow::editedSlot() const {
    return {cellStates(), editedName};
}

} // namespace pixlet
