#include "cell_grid_window.h"

#include "line_error_text.h"
#include "line_reading.h"
#include "window_look.h"

#include <QAction>
#include <QClipboard>
#include <QCloseEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPushButton>
#include <QToolTip>

#include <algorithm>
#include <cstdlib>

namespace pixlet {
namespace {

// The outer size of 7200 x 3960 twips held a 45-twip border on each side and a caption above the client
// area. The width keeps what was left inside the borders; the height is what the lowest control, Frame2
// ending at 3855, needs with the 120-twip margin that Frame4 keeps at the left.
constexpr int ClientWidth = 7200 - 2 * 45;
constexpr int ClientHeight = 3855 + 120;

constexpr unsigned FormBackColour = 0x00FFFF80;

// Fonts of 8.25 and 14.25 points are 11 and 19 pixels at the 96 pixels per inch that the twips assume.
constexpr int SmallFontPixels = 11;
constexpr int LargeFontPixels = 19;

void setColour(QWidget* widget, QPalette::ColorRole role, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(role, colour);
    widget->setPalette(palette);
}

QFrame* makeFrame(QWidget* parent, const char* name, const QRect& geometry, bool bordered) {
    auto* frame = new QFrame(parent);
    frame->setObjectName(name);
    frame->setGeometry(geometry);
    if (bordered) {
        frame->setFrameStyle(QFrame::Box | QFrame::Sunken);
    }
    setColour(frame, QPalette::Window, fromBgr(FormBackColour));
    frame->setAutoFillBackground(true);
    return frame;
}

QPushButton* makeCommand(QWidget* parent, const char* name, const QRect& geometry, const QString& caption,
                         unsigned backColour) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setGeometry(geometry);
    button->setFont(captionFont(LargeFontPixels, true));
    setColour(button, QPalette::Button, fromBgr(backColour));
    return button;
}

// A rectangle outline whose border is centred on the rectangle's edge, half outside and half inside, so
// the widget reaches out beyond the rectangle by half the border width.
QFrame* makeOutline(QWidget* parent, const char* name, const QRect& rectangle, unsigned colour, int width) {
    auto* outline = new QFrame(parent);
    outline->setObjectName(name);
    const int outside = width / 2;
    outline->setGeometry(rectangle.adjusted(-outside, -outside, outside, outside));
    outline->setStyleSheet(QStringLiteral("QFrame { border: %1px solid %2; background: transparent; }")
                               .arg(width)
                               .arg(fromBgr(colour).name()));
    return outline;
}

// A clear cell stands raised in the system's window colour; a set cell is pressed in and black, a dot of
// the LCD. The colours are the system's own, taken from the application palette rather than the form's.
// The focused cell's border widens by a pixel, inside the cell's own square, and takes the system's
// highlight colour, so that the focus shows on clear and set cells alike and nothing moves.
QString cellStyle() {
    const QPalette system = QGuiApplication::palette();
    return QStringLiteral(
               "QPushButton { background-color: %1; color: %2; border-width: 2px; border-style: solid;"
               " border-color: %3 %4 %4 %3; }"
               "QPushButton:checked { background-color: black; border-color: %4 %3 %3 %4; }"
               "QPushButton:focus { border-width: 3px; border-color: %5; }")
        .arg(system.color(QPalette::Base).name(), system.color(QPalette::Window).name(),
             system.color(QPalette::Light).name(), system.color(QPalette::Dark).name(),
             system.color(QPalette::Highlight).name());
}

} // namespace

CellGridWindow::CellGridWindow(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
    setObjectName("Form1");
    setWindowTitle(QStringLiteral("کدسازي براي نمايشگر"));
    setWindowIcon(drawWindowIcon());
    setFixedSize(fromTwips(ClientWidth), fromTwips(ClientHeight));
    setColour(this, QPalette::Window, fromBgr(FormBackColour));
    setColour(this, QPalette::WindowText, fromBgr(0x00000000));
    setAutoFillBackground(true);
    setFont(captionFont(SmallFontPixels, false));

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
        connect(button, &QPushButton::toggled, this, [this, cell] { chClick(cell); });
        button->installEventFilter(this);
        button->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(button, &QPushButton::customContextMenuRequested, this,
                [this, button](const QPoint& at) { gridMenu->popup(button->mapToGlobal(at)); });
        ch[static_cast<std::size_t>(cell - 1)] = button;
    }

    Frame4 = makeFrame(this, "Frame4", twipsRect(120, 0, 6975, 495), false);
    Text1 = new QLineEdit(Frame4);
    Text1->setObjectName("Text1");
    Text1->setGeometry(twipsRect(0, 120, 6975, 375));
    Text1->setFont(arabicFont({"MS Sans Serif", "DejaVu Sans"}, SmallFontPixels, true));
    setColour(Text1, QPalette::Base, fromBgr(0x00FFFFC0));
    Text1->setToolTip(loadHint());
    connect(Text1, &QLineEdit::textChanged, this, &CellGridWindow::Text1Change);
    connect(Text1, &QLineEdit::returnPressed, this, &CellGridWindow::Text1Enter);

    Frame3 = makeFrame(this, "Frame3", twipsRect(2760, 600, 4335, 615), false);
    Command5 = makeCommand(Frame3, "Command5", twipsRect(240, 0, 3855, 510), QStringLiteral("کپي شدن کد"),
                           0x0080FF80);
    Command5->setEnabled(false);
    connect(Command5, &QPushButton::clicked, this, &CellGridWindow::Command5Click);

    Frame2 = makeFrame(this, "Frame2", twipsRect(2760, 1200, 4335, 2655), true);
    Command2 = makeCommand(Frame2, "Command2", twipsRect(240, 480, 3855, 510), QStringLiteral("پاک شدن همه"),
                           0x00C0FFC0);
    Command3 = makeCommand(Frame2, "Command3", twipsRect(240, 1080, 3855, 510), QStringLiteral("پر شدن همه"),
                           0x00C0FFC0);
    Command4 = makeCommand(Frame2, "Command4", twipsRect(240, 1680, 3855, 510), QStringLiteral("معکوس شدن"),
                           0x00C0FFC0);
    connect(Command2, &QPushButton::clicked, this, &CellGridWindow::Command2Click);
    connect(Command3, &QPushButton::clicked, this, &CellGridWindow::Command3Click);
    connect(Command4, &QPushButton::clicked, this, &CellGridWindow::Command4Click);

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
    connect(copyAction, &QAction::triggered, this, &CellGridWindow::Command5Click);
    connect(addGridAction("clearAll", Command2->text(), QKeySequence(Qt::Key_Delete)), &QAction::triggered,
            this, &CellGridWindow::Command2Click);
    connect(addGridAction("fillAll", Command3->text(), QKeySequence(Qt::CTRL | Qt::Key_A)),
            &QAction::triggered, this, &CellGridWindow::Command3Click);
    connect(addGridAction("invertAll", Command4->text(), QKeySequence(Qt::CTRL | Qt::Key_I)),
            &QAction::triggered, this, &CellGridWindow::Command4Click);

    FormLoad();
}

void CellGridWindow::closeEvent(QCloseEvent* event) {
    FormUnload();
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

bool CellGridWindow::eventFilter(QObject* watched, QEvent* event) {
    auto* cell = static_cast<QPushButton*>(watched); // only the cells are watched
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto* key = static_cast<QKeyEvent*>(event);
        return (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && moveFocus(cell, key->key());
    }
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        // The cell toggles at once, rather than at the release as a button does, so that the drag
        // knows the state to paint; the button never sees the press, so it never clicks on its own.
        // A double click is two presses, and toggles twice.
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton) {
            return false;
        }
        startPainting(cell, cell->mapTo(this, mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseMove: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (!painting) {
            return false;
        }
        if (!mouse->buttons().testFlag(Qt::LeftButton)) { // the release went elsewhere
            painting = false;
            return false;
        }
        // The pressed cell keeps the mouse until the release, so the position is the pressed cell's.
        paintTo(cell->mapTo(this, mouse->position().toPoint()));
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton || !painting) {
            return false;
        }
        painting = false;
        return true;
    }
    default:
        return false;
    }
}

bool CellGridWindow::moveFocus(QPushButton* from, int key) {
    int rowStep = 0;
    int columnStep = 0;
    switch (key) {
    case Qt::Key_Up:
        rowStep = -1;
        break;
    case Qt::Key_Down:
        rowStep = 1;
        break;
    case Qt::Key_Left:
        columnStep = -1;
        break;
    case Qt::Key_Right:
        columnStep = 1;
        break;
    default:
        return false;
    }
    const auto cell = std::find(ch.begin(), ch.end(), from) - ch.begin() + 1;
    ch[static_cast<std::size_t>(neighbourCell(static_cast<int>(cell), rowStep, columnStep) - 1)]->setFocus(
        Qt::OtherFocusReason);
    return true;
}

void CellGridWindow::moveCells(GridMove move) {
    setCells(moveGrid(cellStates(), move));
}

void CellGridWindow::setCells(const CellGrid& cells) {
    for (std::size_t i = 0; i < cells.size(); ++i) {
        ch[i]->setChecked(cells[i]);
    }
}

void CellGridWindow::startPainting(QPushButton* cell, const QPoint& at) {
    cell->setFocus(Qt::MouseFocusReason);
    cell->toggle();
    painting = true;
    paintState = cell->isChecked();
    paintedTo = at;
}

void CellGridWindow::paintTo(const QPoint& to) {
    // Every pixel of the way, so that a fast move, which the system reports in few steps, still
    // paints each cell it crosses; setChecked changes, and so reports, only the cells that differ.
    const QPoint way = to - paintedTo;
    const int steps = std::max(std::abs(way.x()), std::abs(way.y()));
    for (int step = 1; step <= steps; ++step) {
        const QPoint at = paintedTo + QPoint(way.x() * step / steps, way.y() * step / steps);
        if (QPushButton* cell = cellAt(at)) {
            cell->setChecked(paintState);
        }
    }
    paintedTo = to;
}

QPushButton* CellGridWindow::cellAt(const QPoint& at) const {
    // Neighbours overlap by a pixel; the later cell lies on top, as it is drawn.
    const auto found = std::find_if(ch.rbegin(), ch.rend(),
                                    [&at](const QPushButton* cell) { return cell->geometry().contains(at); });
    return found == ch.rend() ? nullptr : *found;
}

void CellGridWindow::FormLoad() {
    // One cursor for all cells that says "draw here".
    SavedCursor = ch.front()->cursor();
    for (QPushButton* cell : ch) {
        cell->setCursor(Qt::CrossCursor);
    }
}

void CellGridWindow::FormUnload() {
    for (QPushButton* cell : ch) {
        cell->setCursor(SavedCursor);
    }
}

void CellGridWindow::chClick(int /*index*/) {
    writeCodeLine();
}

void CellGridWindow::writeCodeLine() {
    Text1->setText(QString::fromStdString(Coder(cellStates())));
    emit coderRan(Text1->text());
}

void CellGridWindow::Command2Click() {
    for (QPushButton* cell : ch) {
        cell->setChecked(false);
    }
}

void CellGridWindow::Command3Click() {
    for (QPushButton* cell : ch) {
        cell->setChecked(true);
    }
}

void CellGridWindow::Command4Click() {
    for (QPushButton* cell : ch) {
        cell->setChecked(!cell->isChecked());
    }
}

void CellGridWindow::Command5Click() {
    QClipboard* clipboard = QGuiApplication::clipboard();
    clipboard->clear();
    clipboard->setText(Text1->text());
}

void CellGridWindow::Text1Change() {
    Command5->setEnabled(!Text1->text().isEmpty());
    copyAction->setEnabled(Command5->isEnabled());
    // An error was about the text as it stood; once the text changes it no longer applies.
    if (Text1->toolTip() != loadHint()) {
        Text1->setToolTip(loadHint());
        QToolTip::hideText();
    }
}

void CellGridWindow::Text1Enter() {
    const LineReading reading = readRowValues(Text1->text().toStdString());
    if (const auto* error = std::get_if<LineError>(&reading)) {
        // The grid and the text stay as they are, so that the user can mend the line.
        const QString message = lineErrorText(*error);
        Text1->setToolTip(message);
        if (Text1->isVisible()) {
            QToolTip::showText(Text1->mapToGlobal(QPoint(0, Text1->height())), message, Text1);
        }
        return;
    }
    Text1->setToolTip(loadHint());
    QToolTip::hideText();
    const CellGrid loaded = gridFromRowValues(std::get<RowValues>(reading));
    if (loaded == cellStates()) {
        // No cell changes, so none rewrites the line; it is put into the tool's own form here.
        writeCodeLine();
        return;
    }
    setCells(loaded);
}

CellGrid CellGridWindow::cellStates() const {
    CellGrid cells{};
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i] = ch[i]->isChecked();
    }
    return cells;
}

} // namespace pixlet
