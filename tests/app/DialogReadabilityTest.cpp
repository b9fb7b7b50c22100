// Every window the effects panel opens, measured as a user reads it: each control's text fits the control
// (its font's metrics against the room the style leaves for text), no two controls of a window overlap, and
// every text stands out from what is painted behind it (a contrast ratio of at least 4.5:1 by the WCAG
// formula, disabled controls left out). Each panel entry is opened with an animation in the host and without
// one, with its boxes (messages, questions, value and input boxes) measured as they come up; the panel and
// the host's window are measured too. A new entry or a changed dialog is measured with no line added here.
#include "app/ProgramWindows.h"
#include "core/FormLayout.h"
#include "dialog/DialogFrame.h"
#include "dialog/InputBox.h"
#include "panel/Dispatch.h"
#include "panel/Mainfrm.h"
#include "panel/PanelTable.h"
#include "quorvelle/QtHostUi.h"
#include "support/HostFixture.h"
#include "support/QtPrint.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOption>
#include <QTextDocument>
#include <cmath>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <set>

using namespace lv;

namespace {

// ---- what is measured -------------------------------------------------------------------------------------

double linear(double c) {
    c /= 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}
double luminance(QColor c) { return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue()); }
double contrast(QColor a, QColor b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString nameOf(const QWidget* w) {
    if (!w->objectName().isEmpty() && !w->objectName().startsWith("qt_")) return w->objectName();
    QString text;
    if (auto* l = qobject_cast<const QLabel*>(w)) text = l->text();
    else if (auto* b = qobject_cast<const QAbstractButton*>(w)) text = b->text();
    return QString::fromLatin1(w->metaObject()->className()) + (text.isEmpty() ? "" : " \"" + text.left(30) + "\"");
}

QString windowName(const QWidget* top) {
    return top->objectName().isEmpty() ? top->windowTitle() : top->objectName() + " \"" + top->windowTitle() + "\"";
}

// A widget that is a part of another control (a combo box's list, a list's viewport, a spin box's editor).
bool partOfAControl(const QWidget* w, const QWidget* top) {
    for (const QWidget* p = w->parentWidget(); p && p != top; p = p->parentWidget())
        if (qobject_cast<const QComboBox*>(p) || qobject_cast<const QAbstractScrollArea*>(p) ||
            qobject_cast<const QAbstractSpinBox*>(p))
            return true;
    return false;
}

QString plain(QString text) { return text.remove(QRegularExpression("&(?!&)")); }

struct TextPlace {
    QRect room;          // where the control draws its text, in its own coordinates
    QStringList texts;   // every text it may show there
    QPalette::ColorRole text;
    bool wraps = false;
};

// Where each kind of control draws its text, as the style lays it out.
std::optional<TextPlace> textPlace(QWidget* w) {
    QStyle* style = w->style();
    if (auto* l = qobject_cast<QLabel*>(w)) {
        QString shown = l->text();
        if (l->textFormat() == Qt::RichText || (l->textFormat() == Qt::AutoText && Qt::mightBeRichText(shown))) {
            QTextDocument doc;
            doc.setHtml(shown);
            shown = doc.toPlainText();
        }
        if (shown.isEmpty()) return std::nullopt;
        const int m = l->margin();
        return TextPlace{l->contentsRect().adjusted(m, m, -m, -m), {shown}, l->foregroundRole(), l->wordWrap()};
    }
    if (auto* b = qobject_cast<QPushButton*>(w)) {
        if (b->text().isEmpty()) return std::nullopt;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        return TextPlace{style->subElementRect(QStyle::SE_PushButtonContents, &o, b), {plain(b->text())},
                         QPalette::ButtonText};
    }
    if (qobject_cast<QCheckBox*>(w) || qobject_cast<QRadioButton*>(w)) {
        auto* b = static_cast<QAbstractButton*>(w);
        if (b->text().isEmpty()) return std::nullopt;
        QStyleOptionButton o;
        o.initFrom(b);
        o.text = b->text();
        const auto element = qobject_cast<QCheckBox*>(w) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents;
        return TextPlace{style->subElementRect(element, &o, b), {plain(b->text())}, b->foregroundRole()};
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) {
        QStyleOptionComboBox o;
        o.initFrom(c);
        o.editable = c->isEditable();
        o.frame = c->hasFrame();
        // The entry is drawn one pixel in from each side of the edit field.
        const QRect field = style->subControlRect(QStyle::CC_ComboBox, &o, QStyle::SC_ComboBoxEditField, c);
        TextPlace t{field.adjusted(1, 0, -1, 0), {}, QPalette::Text};
        for (int i = 0; i < c->count(); ++i) t.texts << c->itemText(i);
        return t;
    }
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        QStyleOptionFrame o;
        o.initFrom(e);
        o.lineWidth = e->hasFrame() ? style->pixelMetric(QStyle::PM_DefaultFrameWidth, &o, e) : 0;
        const QMargins m = e->textMargins();
        // The editor keeps a margin of 2 pixels beside its text and 1 above and below it.
        const QRect r = style->subElementRect(QStyle::SE_LineEditContents, &o, e)
                            .adjusted(m.left() + 2, m.top() + 1, -m.right() - 2, -m.bottom() - 1);
        return TextPlace{r, {e->text().isEmpty() ? QStringLiteral("0") : e->text()}, QPalette::Text};
    }
    return std::nullopt;
}

struct Fault {
    QString window, control, what;
};

class Measure {
public:
    std::vector<Fault> faults;
    void startOver() { measured_.clear(); }  // windows made anew may take the addresses of those gone

    void window(QWidget* top) {
        if (!top->isVisible() || measured_.count(top)) return;
        measured_.insert(top);
        QApplication::processEvents();
        const QImage shot = top->grab().toImage();
        const QString name = windowName(top);
        std::map<QWidget*, std::vector<QWidget*>> siblings;
        for (QWidget* w : top->findChildren<QWidget*>()) {
            if (!w->isVisibleTo(top) || w->isWindow() || partOfAControl(w, top)) continue;
            siblings[w->parentWidget()].push_back(w);
            if (auto* list = qobject_cast<QListWidget*>(w)) listItems(name, list, shot, top);
            else if (auto place = textPlace(w)) text(name, w, *place, shot, top);
        }
        for (auto& [parent, kids] : siblings) overlaps(name, kids);
    }

private:
    void fault(const QString& window, const QWidget* w, const QString& what) {
        faults.push_back({window, nameOf(w), what});
    }

    void text(const QString& window, QWidget* w, const TextPlace& t, const QImage& shot, QWidget* top) {
        const QFontMetrics fm(w->font());
        for (const QString& s : t.texts) {
            if (s.isEmpty()) continue;
            const QRect need = t.wraps ? fm.boundingRect(t.room, Qt::TextWordWrap, s)
                                       : fm.boundingRect(QRect(0, 0, 100000, 100000), 0, s);
            const int height = t.wraps ? need.height() : fm.height() * static_cast<int>(s.count('\n') + 1);
            if (need.width() > t.room.width() || height > t.room.height())
                fault(window, w, QStringLiteral("clipped: \"%1\" needs %2 x %3, has %4 x %5")
                                     .arg(s.simplified().left(40))
                                     .arg(need.width())
                                     .arg(height)
                                     .arg(t.room.width())
                                     .arg(t.room.height()));
        }
        if (w->isEnabled()) colours(window, w, w->palette().color(QPalette::Active, t.text), t.room, shot, top);
    }

    void listItems(const QString& window, QListWidget* list, const QImage& shot, QWidget* top) {
        const QFontMetrics fm(list->font());
        const int room = list->viewport()->width() - 2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 1);
        for (int i = 0; i < list->count(); ++i) {
            const QString s = list->item(i)->text();
            const int need = fm.horizontalAdvance(s);
            if (need > room)
                fault(window, list, QStringLiteral("clipped: \"%1\" needs %2, has %3").arg(s).arg(need).arg(room));
        }
        if (list->isEnabled())
            colours(window, list, list->palette().color(QPalette::Active, QPalette::Text),
                    list->viewport()->geometry(), shot, top, list->viewport());
    }

    // The text's colour against the colour painted most behind it.
    void colours(const QString& window, QWidget* w, QColor text, const QRect& room, const QImage& shot, QWidget* top,
                 QWidget* area = nullptr) {
        const QRect at = QRect((area ? area : w)->mapTo(top, QPoint(0, 0)) + (area ? QPoint() : room.topLeft()),
                               area ? area->size() : room.size())
                             .intersected(shot.rect());
        std::map<QRgb, int> count;
        for (int y = at.top(); y <= at.bottom(); ++y)
            for (int x = at.left(); x <= at.right(); ++x) ++count[shot.pixel(x, y)];
        if (count.empty()) return;
        const QRgb back = std::max_element(count.begin(), count.end(), [](auto& a, auto& b) {
                              return a.second < b.second;
                          })->first;
        const double ratio = contrast(text, QColor(back));
        if (ratio < 4.5)
            fault(window, w, QStringLiteral("contrast %1:1, text %2 on %3")
                                 .arg(ratio, 0, 'f', 2)
                                 .arg(text.name(), QColor(back).name()));
    }

    void overlaps(const QString& window, const std::vector<QWidget*>& kids) {
        for (size_t i = 0; i < kids.size(); ++i)
            for (size_t j = i + 1; j < kids.size(); ++j) {
                // A plain frame is a box drawn around the controls it encloses.
                if (isShape(kids[i]) || isShape(kids[j])) continue;
                // Neighbours the design places edge to edge share a line of one pixel (15 twips): the one
                // ends where the other begins, and that line hides no text.
                const QRect both = kids[i]->geometry().intersected(kids[j]->geometry());
                if (both.width() > 1 && both.height() > 1)
                    fault(window, kids[i], QStringLiteral("overlaps %1 by %2 x %3")
                                               .arg(nameOf(kids[j]))
                                               .arg(both.width())
                                               .arg(both.height()));
            }
    }

    static bool isShape(const QWidget* w) { return QString(w->metaObject()->className()) == "QFrame"; }

    std::set<QWidget*> measured_;
};

// ---- the boxes, shown as the program shows them and measured there ----------------------------------------

class MeasuringUi : public quorvelle::HostUi {
public:
    MeasuringUi(Measure& m, int answer) : m_(m), answer_(answer) {}

    void messageBox(const QString& text) override {
        QMessageBox box(QMessageBox::Information, QStringLiteral("Quorvelle"), text, QMessageBox::Ok,
                        QApplication::activeWindow());
        show(box);
    }
    int questionBox(const QString& text) override {
        QMessageBox box(QMessageBox::Question, QStringLiteral("Quorvelle"), text, QMessageBox::Yes | QMessageBox::No,
                        QApplication::activeWindow());
        show(box);
        return answer_;
    }
    bool askLoseWork(const QString& text, const QString& go) override {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Quorvelle"), text, QMessageBox::Cancel,
                        QApplication::activeWindow());
        box.addButton(go, QMessageBox::DestructiveRole);
        show(box);
        return false;
    }
    double valueBox(const QString& prompt, double min, double) override {
        QInputDialog box(QApplication::activeWindow());
        box.setWindowTitle(QStringLiteral("Quorvelle"));
        box.setLabelText(prompt);
        box.setTextValue(QString::number(std::ceil(min)));
        show(box);
        return -1;
    }
    QString requestFileOpen(const QString&, const QString&, const QString&) override { return {}; }
    QString requestFileSave(const QString&, const QString&, const QString&) override { return {}; }

    // The program's input box, answered "" (cancelled).
    QString inputBox(QWidget* parent, const QString& prompt, const QString& title, const QString& text) {
        QInputDialog box(parent);
        box.setWindowTitle(title);
        box.setLabelText(prompt);
        box.setTextValue(text);
        show(box);
        return {};
    }

private:
    void show(QDialog& box) {
        box.show();
        QApplication::processEvents();
        m_.window(&box);
        box.hide();
        m_.startOver();
    }
    Measure& m_;
    int answer_;
};

// ---- the walk -------------------------------------------------------------------------------------------

std::vector<QString> allEntries() {
    std::vector<QString> out{QStringLiteral("(panel and host window)")};
    for (const Category& c : categories())
        for (const DispatchRow& r : c.rows) out.push_back(r.entry);
    return out;
}

std::string testName(const ::testing::TestParamInfo<QString>& info) {
    std::string s;
    for (QChar c : info.param)
        if (c.isLetterOrNumber()) s += c.toLatin1();
    return s.empty() ? "entry" + std::to_string(info.index) : s;
}

}  // namespace

class DialogReadability : public lvtest::HostFixture, public ::testing::WithParamInterface<QString> {
protected:
    DialogReadability() { QApplication::setFont(formFont()); }
    ~DialogReadability() override {
        setInputBoxAnswer({});
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Opens the entry from the panel as a double-click does, with or without an animation in the host, and
    // measures what comes up: the windows, and the boxes they show on the way and when "Apply" meets no
    // animation (the offer to create one, with its frame count).
    void openAndMeasure(bool animation) {
        if (animation) makeAnimation(39, 29, 10);
        else host->model().newBuffer(39, 29);
        host->setWallpaper(QStringLiteral(LV_WALLPAPER));
        measure.startOver();
        MeasuringUi boxes(measure, 1);
        host->setUi(boxes);
        setInputBoxAnswer([&](const QString& prompt, const QString& title, const QString& text) {
            return boxes.inputBox(QApplication::activeWindow(), prompt, title, text);
        });
        ProgramWindows windows(*host);
        windows.panel().endProgram = [] {};
        windows.show();
        QApplication::processEvents();
        if (GetParam().startsWith('(')) {
            measure.window(&windows.hostWindow());
            measure.window(&windows.panel());
        } else if (const DispatchRow* row = findRow(GetParam())) {
            windows.panel().runRow(*row, false);
            QApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (w == &windows.panel() || w == &windows.hostWindow() || !w->isVisible()) continue;
                measure.window(w);
                if (auto* d = qobject_cast<DialogFrame*>(w); d && !animation) d->cmd_Run_Click();
            }
        }
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w != &windows.panel() && w != &windows.hostWindow() && w->isVisible()) w->close();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        setInputBoxAnswer({});
        host->setUi(ui);
    }

    Measure measure;
};

TEST_P(DialogReadability, EveryWindowOfTheEntryIsReadable) {
    openAndMeasure(true);
    openAndMeasure(false);
    for (const Fault& f : measure.faults)
        ADD_FAILURE() << f.window.toStdString() << " | " << f.control.toStdString() << " | " << f.what.toStdString();
}

INSTANTIATE_TEST_SUITE_P(PanelEntries, DialogReadability, ::testing::ValuesIn(allEntries()), testName);
