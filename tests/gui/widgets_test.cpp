/*
 * Runs Qt Test cases against the input widgets: FilteredLineEdit's per-key filtering, pasting and
 * input-method commits, AmountEdit's masks and decimal point, and DateEdit and MonthEdit. Each
 * slot ending in _data builds a table whose rows the slot of the same name reads with QFETCH,
 * running once per row. The helpers enter and leave drive focus, because several widgets change
 * their text only on entry or on leaving. A ScriptedDialogs object is handed to the mask-setting
 * calls, and its shown() list is checked afterwards.
 */
#include "common/ScriptedDialogs.h"
#include "rules/AmountMask.h"
#include "widgets/AmountEdit.h"
#include "widgets/DateEdit.h"
#include "widgets/FilteredLineEdit.h"
#include "widgets/MonthEdit.h"

#include <QApplication>
#include <QClipboard>
#include <QInputMethodEvent>
#include <QMenu>
#include <QSignalSpy>
#include <QStyle>
#include <QtTest>

using namespace salvora;
using namespace salvora::gui;

// Registers KeyFilter as a metatype so it can be a QTest column type and be read back with QFETCH.
Q_DECLARE_METATYPE(salvora::KeyFilter)

namespace {

// Sends a FocusOut straight to the field without moving focus elsewhere, so the leave handling
// runs (padding the cents, for example) without a shown window.
void leave(QWidget& field) {
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(&field, &out);
}

// Shows the field in an active window and gives it the focus.
void enter(QWidget& window, QWidget& field) {
    window.show();
    window.activateWindow();
    // Focus is only given inside an active window, so the helper waits for activation before
    // calling setFocus.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    field.setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(field.hasFocus());
}

// Maps a width from a data row to one of the four known masks; any other width gives nullptr, and
// decimalPoint then fails at its QVERIFY.
const AmountMask* maskOfWidth(int width) {
    for (const auto* mask : {&kMask13, &kMask12, &kMask10, &kMask5})
        if (static_cast<int>(mask->width()) == width)
            return mask;
    return nullptr;
}

} // namespace

class WidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void typing_data();
    void typing();
    void backspaceInEveryFilter();
    void pasting_data();
    void pasting();
    void inputMethodCommitIsFiltered();
    void selectAllOnEntryAndUpperCaseOnLeave();
    void decimalPoint_data();
    void decimalPoint();
    void typedAmountWithoutPointIsWholeRinggit();
    void typingAfterTabReplacesTheAmount_data();
    void typingAfterTabReplacesTheAmount();
    void amountFieldShowsItsWidestAmount();
    void maskChosenForPayment();
    void amountTooWideShowsTheModuleError();
    void dateAndMonthFields();
};

// Rows show which characters each filter keeps: the hyphen passes ANSpecial, Desc and Tel but not
// AlphaNum or Num. The name row loses "2", so ANSpecial refuses digits; the company row loses "&"
// but keeps the parentheses and the dot; the account row keeps digits only.
void WidgetsTest::typing_data() {
    QTest::addColumn<KeyFilter>("filter");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("kept");
    QTest::newRow("hyphen ANSpecial") << KeyFilter::ANSpecialKeysOnly << "-"
                                      << "-";
    QTest::newRow("hyphen Desc") << KeyFilter::DescKeysOnly << "-"
                                 << "-";
    QTest::newRow("hyphen Tel") << KeyFilter::TelKeysOnly << "-"
                                << "-";
    QTest::newRow("hyphen AlphaNum") << KeyFilter::AlphaNumKeysOnly << "-"
                                     << "";
    QTest::newRow("hyphen Num") << KeyFilter::NumKeysOnly << "-"
                                << "";
    QTest::newRow("at sign Tel") << KeyFilter::TelKeysOnly << "03-12@34"
                                 << "03-1234";
    QTest::newRow("name") << KeyFilter::ANSpecialKeysOnly << "Ali bin Abu 2nd"
                          << "Ali bin Abu nd";
    QTest::newRow("company") << KeyFilter::DescKeysOnly << "ACME (M) & Co."
                             << "ACME (M)  Co.";
    QTest::newRow("password") << KeyFilter::AlphaNumKeysOnly << "ab_12 C"
                              << "ab12C";
    QTest::newRow("account") << KeyFilter::NumKeysOnly << "12a3.4 5"
                             << "12345";
}

void WidgetsTest::typing() {
    QFETCH(KeyFilter, filter);
    QFETCH(QString, typed);
    QFETCH(QString, kept);
    FilteredLineEdit field(filter);
    // keyClicks sends one key event per character, so the expected text is what the filter leaves
    // after each key on its own.
    QTest::keyClicks(&field, typed);
    QCOMPARE(field.text(), kept);
}

// setText puts "AB12" in place even under NumKeysOnly, as the expected "AB1" shows, so Backspace
// is checked against text the filter would not have let in by typing.
void WidgetsTest::backspaceInEveryFilter() {
    for (const auto filter : {KeyFilter::ANSpecialKeysOnly, KeyFilter::DescKeysOnly, KeyFilter::TelKeysOnly,
                              KeyFilter::AlphaNumKeysOnly, KeyFilter::NumKeysOnly}) {
        FilteredLineEdit field(filter);
        field.setText("AB12");
        QTest::keyClick(&field, Qt::Key_Backspace);
        QCOMPARE(field.text(), QString("AB1"));
    }
}

// Pasted text is filtered as a whole and then cut to maxLength: "12-34-56-78" filters to
// "12345678", and cutting to 6 gives "123456". The code row drops the tab and the accented letter;
// the telephone row keeps spaces and the letter x but drops "@".
void WidgetsTest::pasting_data() {
    QTest::addColumn<KeyFilter>("filter");
    QTest::addColumn<int>("maxLength");
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<QString>("kept");
    QTest::newRow("account") << KeyFilter::NumKeysOnly << 20 << "1234-5678 9"
                             << "123456789";
    QTest::newRow("account cut to length after filtering") << KeyFilter::NumKeysOnly << 6 << "12-34-56-78"
                                                           << "123456";
    QTest::newRow("code") << KeyFilter::AlphaNumKeysOnly << 10 << "AB-12\tC\u00e9"
                          << "AB12C";
    QTest::newRow("telephone") << KeyFilter::TelKeysOnly << 20 << "03-1234 5678@x"
                               << "03-1234 5678x";
}

void WidgetsTest::pasting() {
    QFETCH(KeyFilter, filter);
    QFETCH(int, maxLength);
    QFETCH(QString, clipboard);
    QFETCH(QString, kept);
    QGuiApplication::clipboard()->setText(clipboard);
    // Confirms the clipboard really holds the text, so a failure here points at the clipboard and
    // not at the filter.
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);

    // The same filtered result is expected from the Paste shortcut and, below, from the context
    // menu's Paste action.
    FilteredLineEdit byKey(filter, maxLength);
    QTest::keySequence(&byKey, QKeySequence::Paste);
    QCOMPARE(byKey.text(), kept);

    FilteredLineEdit byMenu(filter, maxLength);
    QContextMenuEvent menuRequest(QContextMenuEvent::Mouse, QPoint(1, 1), QPoint(1, 1));
    QApplication::sendEvent(&byMenu, &menuRequest);
    QMenu* menu = nullptr;
    // The context menu may not be open yet when sendEvent returns, so this polls until it is the
    // active popup.
    QTRY_VERIFY((menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())));
    // Qt names the standard line-edit menu's paste action "edit-paste"; looking it up by that name
    // avoids depending on the menu's order or labels.
    auto* paste = menu->findChild<QAction*>("edit-paste");
    QVERIFY(paste);
    paste->trigger();
    menu->close();
    QCOMPARE(byMenu.text(), kept);
    // Drag and drop would be a third way in for text, so the field must refuse drops.
    QVERIFY(!byMenu.acceptDrops());
}

void WidgetsTest::inputMethodCommitIsFiltered() {
    FilteredLineEdit field(KeyFilter::NumKeysOnly);
    QInputMethodEvent commit;
    // Besides the hyphen, the commit holds U+0663, a digit outside ASCII; the expected "123" shows
    // that NumKeysOnly refuses it as well.
    commit.setCommitString("12-3\u0663");
    QApplication::sendEvent(&field, &commit);
    QCOMPARE(field.text(), QString("123"));
}

void WidgetsTest::selectAllOnEntryAndUpperCaseOnLeave() {
    QWidget window;
    auto* other = new QLineEdit(&window);
    auto* field = new FilteredLineEdit(KeyFilter::DescKeysOnly, 40, &window);
    // Moved below the plain line edit so the two widgets do not overlap in the window.
    field->move(0, 40);
    field->setSelectAllOnEntry(true);
    field->setUpperCaseOnLeave(true);
    field->setText("acme (m) sdn bhd");
    QString seenWhenFinished;
    // Records the text at the moment editingFinished fires, which proves the upper-casing happens
    // before that signal reaches listeners.
    connect(field, &QLineEdit::editingFinished, field, [&] { seenWhenFinished = field->text(); });

    enter(window, *field);
    QTRY_COMPARE(field->selectedText(), QString("acme (m) sdn bhd"));
    other->setFocus(Qt::TabFocusReason);
    QTRY_VERIFY(other->hasFocus());
    // Moving focus to the other widget is what triggers the upper-casing.
    QCOMPARE(field->text(), QString("ACME (M) SDN BHD"));
    QCOMPARE(seenWhenFinished, QString("ACME (M) SDN BHD"));
}

// whileTyping shows blanks for mask positions not yet filled. Whole digits fill toward the point,
// so "1500.25" under 13 positions shows "  ,  1,500.25". On leaving, missing cents become zeros
// ("12,345,678.9 " turns into "12,345,678.90"). sen is the value in hundredths: 1500.25 gives
// 150025. A leading point becomes "0.50" and 50 sen; a second point and any letters are dropped.
void WidgetsTest::decimalPoint_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("whileTyping");
    QTest::addColumn<QString>("afterLeaving");
    QTest::addColumn<qint64>("sen");
    QTest::newRow("13 positions") << 13 << "1500.25"
                                  << "  ,  1,500.25"
                                  << "  ,  1,500.25" << qint64(150025);
    QTest::newRow("13 positions, all whole digits") << 13 << "12345678.9"
                                                    << "12,345,678.9 "
                                                    << "12,345,678.90" << qint64(1234567890);
    QTest::newRow("12 positions") << 12 << "1234567.8"
                                  << "1,234,567.8 "
                                  << "1,234,567.80" << qint64(123456780);
    QTest::newRow("12 positions, one digit") << 12 << "3.5"
                                             << " ,   ,  3.5 "
                                             << " ,   ,  3.50" << qint64(350);
    QTest::newRow("10 positions") << 10 << "1234.5"
                                  << "  1,234.5 "
                                  << "  1,234.50" << qint64(123450);
    QTest::newRow("5 positions") << 5 << "7.5"
                                 << " 7.5 "
                                 << " 7.50" << qint64(750);
    QTest::newRow("5 positions, two digits") << 5 << "12.34"
                                             << "12.34"
                                             << "12.34" << qint64(1234);
    QTest::newRow("point first") << 13 << ".5"
                                 << "  ,   ,   .5 "
                                 << "  ,   ,  0.50" << qint64(50);
    QTest::newRow("second point ignored") << 10 << "12.3.4"
                                          << "   , 12.34"
                                          << "   , 12.34" << qint64(1234);
    QTest::newRow("letters refused") << 10 << "1a2.b5"
                                     << "   , 12.5 "
                                     << "   , 12.50" << qint64(1250);
}

void WidgetsTest::decimalPoint() {
    QFETCH(int, width);
    QFETCH(QString, typed);
    QFETCH(QString, whileTyping);
    QFETCH(QString, afterLeaving);
    QFETCH(qint64, sen);
    const AmountMask* mask = maskOfWidth(width);
    QVERIFY(mask);
    AmountEdit field;
    field.setAmountMask(*mask);
    // Typing starts at the first mask position; without this the cursor position after
    // setAmountMask would decide where the keys land.
    field.setCursorPosition(0);
    QTest::keyClicks(&field, typed);
    QCOMPARE(field.displayText(), whileTyping);
    leave(field);
    QCOMPARE(field.displayText(), afterLeaving);
    QCOMPARE(field.value().sen(), sen);
}

// Typing "1500" with no point must mean 1500.00 ringgit, not 15.00; selectAll makes the keys
// replace the shown 0.00. The second half checks that ".75" leaves the whole part blank while
// typing and stores 75 sen.
void WidgetsTest::typedAmountWithoutPointIsWholeRinggit() {
    ScriptedDialogs dialogs;
    AmountEdit field;
    field.getMaskAmt(Money::fromSen(0), dialogs);
    QCOMPARE(field.displayText(), QString("  ,   ,  0.00"));
    field.selectAll();
    QTest::keyClicks(&field, "1500");
    leave(field);
    QCOMPARE(field.displayText(), QString("  ,  1,500.00"));
    QCOMPARE(field.value(), Money::fromRinggit(1500));

    field.selectAll();
    QTest::keyClicks(&field, ".75");
    QCOMPARE(field.displayText(), QString("  ,   ,   .75"));
    leave(field);
    QCOMPARE(field.value(), Money::fromSen(75));
}

// payType selects the mask, saved is the amount shown before the Tab, and stored is the expected
// sen: "308" over 0.00 stores 30800, that is 308.00, and "99.5" stores 9950.
void WidgetsTest::typingAfterTabReplacesTheAmount_data() {
    QTest::addColumn<QString>("payType");
    QTest::addColumn<qint64>("saved");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<qint64>("stored");
    QTest::newRow("epf over 0.00") << "3" << qint64(0) << "308" << qint64(30800);
    QTest::newRow("loan over a saved amount") << "7" << qint64(150000) << "250" << qint64(25000);
    QTest::newRow("socso") << "4" << qint64(1975) << "12" << qint64(1200);
    QTest::newRow("tax with cents") << "5" << qint64(123450) << "99.5" << qint64(9950);
}

// Tab into a box and type, as a person does: the whole amount is replaced, and the keys typed at once
// behind the Tab (before any event of the box's own) count.
void WidgetsTest::typingAfterTabReplacesTheAmount() {
    QFETCH(QString, payType);
    QFETCH(qint64, saved);
    QFETCH(QString, typed);
    QFETCH(qint64, stored);
    ScriptedDialogs dialogs;
    QWidget window;
    auto* before = new QLineEdit(&window);
    auto* box = new AmountEdit(&window);
    box->move(0, 40);
    box->getMaskPayAmt(Money::fromSen(saved), payType.toStdString(), dialogs);
    enter(window, *before);
    QTest::keyClick(before, Qt::Key_Tab);
    QVERIFY(box->hasFocus());
    // The keys follow the Tab with no event processing in between; the whole saved amount must
    // still be replaced, not appended to.
    QTest::keyClicks(box, typed);
    QTest::keyClick(box, Qt::Key_Tab);
    QVERIFY(!box->hasFocus());
    QCOMPARE(box->value(), Money::fromSen(stored));
}

void WidgetsTest::amountFieldShowsItsWidestAmount() {
    ScriptedDialogs dialogs;
    AmountEdit box;
    // 9999999999 sen is 99,999,999.99, the largest amount this mask can hold (type "3" shows
    // 10,000,000.00 below), so it is the widest text the box must fit.
    box.getMaskPayAmt(Money::fromSen(9999999999), "3", dialogs);
    box.resize(box.minimumSizeHint().expandedTo(box.minimumSize()));
    // Usable width is the box width minus the frame on both sides; the text's pixel advance must
    // fit inside it.
    const int room = box.width() - 2 * box.style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    QVERIFY2(box.fontMetrics().horizontalAdvance(box.displayText()) < room,
             qPrintable(QString("%1 in %2 pixels").arg(box.displayText()).arg(room)));
}

void WidgetsTest::maskChosenForPayment() {
    ScriptedDialogs dialogs;
    AmountEdit field;
    field.getMaskPayAmt(Money::fromSen(123450), "5", dialogs);
    // Type "5" gets the ten-position mask "000,000.00"; type "3" widens for amounts of ten million
    // and more, "A" gets the five-position form, and getMaskAmt uses the thirteen-position form.
    // No dialog may appear for any of these.
    QCOMPARE(field.inputMask().left(10), QString("000,000.00"));
    QCOMPARE(field.displayText(), QString("  1,234.50"));
    field.getMaskPayAmt(Money::fromSen(999999999), "3", dialogs);
    QCOMPARE(field.displayText(), QString("9,999,999.99"));
    field.getMaskPayAmt(Money::fromSen(1000000000), "3", dialogs);
    QCOMPARE(field.displayText(), QString("10,000,000.00"));
    field.getMaskPayAmt(Money::fromSen(4025), "A", dialogs);
    QCOMPARE(field.displayText(), QString("40.25"));
    field.getMaskAmt(Money::fromSen(123450), dialogs);
    QCOMPARE(field.displayText(), QString("  ,  1,234.50"));
    QVERIFY(dialogs.shown().empty());
}

void WidgetsTest::amountTooWideShowsTheModuleError() {
    ScriptedDialogs dialogs;
    AmountEdit field;
    // An amount of 123.45 is too wide for type "4", so exactly one Critical dialog is expected,
    // with the module error prefix, and the value is reset to a default Money.
    field.getMaskPayAmt(Money::fromSen(12345), "4", dialogs);
    QCOMPARE(dialogs.shown().size(), std::size_t(1));
    QCOMPARE(dialogs.shown()[0].icon, Icon::Critical);
    QVERIFY(QString::fromStdString(dialogs.shown()[0].text).startsWith("Error Modules-getMaskPayAmt: 380 "));
    QCOMPARE(field.value(), Money());
}

void WidgetsTest::dateAndMonthFields() {
    DateEdit date;
    QCOMPARE(date.value(), QString());
    date.setCursorPosition(0);
    // The letter "a" is skipped, so the date comes out "05/11/2019" from the digits alone.
    QTest::keyClicks(&date, "05a112019");
    QCOMPARE(date.value(), QString("05/11/2019"));
    date.clear();
    date.setCursorPosition(0);
    QTest::keyClicks(&date, "1");
    // value() returns the masked text with blanks in the unfilled positions, not an empty string.
    QCOMPARE(date.value(), QString("1 /  /    "));
    QSignalSpy finished(&date, &QLineEdit::editingFinished);
    QTest::keyClick(&date, Qt::Key_Return);
    // Return must emit editingFinished exactly once even though the date is incomplete.
    QCOMPARE(finished.count(), 1);

    MonthEdit month;
    month.setCursorPosition(0);
    QTest::keyClicks(&month, "122019");
    QCOMPARE(month.value(), QString("12/2019"));
    // setValue followed by value() must give back the same "MM/YYYY" text.
    month.setValue("01/2020");
    QCOMPARE(month.value(), QString("01/2020"));
}

// QTEST_MAIN creates the QApplication that widgets and the clipboard need and runs every private
// slot; the moc include is needed because the Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(WidgetsTest)
#include "widgets_test.moc"
