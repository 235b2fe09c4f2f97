/*
 * Turns the system's dialog calls into window-modal QMessageBox objects that live on the stack and
 * run with exec(), centred on m_parent. Every text passes through shownText, so carriage-return
 * breaks show as new lines. Yes/No questions share one helper that differs only in its default
 * button. review splits its lines into a main text and a capped list of details.
 */
#include "shell/QtDialogs.h"

#include "shell/ShownText.h"

#include <QMessageBox>
#include <QPushButton>
#include <QStringList>

namespace salvora::gui {

namespace {

// The review shows this many lines at once; the whole list is under "Show Details".
constexpr qsizetype kReviewLinesShown = 30;

QMessageBox::Icon boxIcon(Icon icon) {
    switch (icon) {
    case Icon::Question:
        return QMessageBox::Question;
    case Icon::Information:
        return QMessageBox::Information;
    case Icon::Exclamation:
        return QMessageBox::Warning;
    case Icon::Critical:
        return QMessageBox::Critical;
    }
    // Reached only for an Icon value outside the four cases, such as one cast from an integer.
    return QMessageBox::NoIcon;
}

} // namespace

void QtDialogs::show(Icon icon, const std::string& text, const std::string& title) {
    QMessageBox box(boxIcon(icon), QString::fromStdString(title), shownText(text), QMessageBox::Ok, m_parent);
    box.setWindowModality(Qt::WindowModal);
    box.exec();
}

bool QtDialogs::ask(const std::string& text, const std::string& title) {
    return question(text, title, QMessageBox::Yes);
}

bool QtDialogs::askDestructive(const std::string& text, const std::string& title) {
    return question(text, title, QMessageBox::No);
}

// Esc answers No whatever the default button.
bool QtDialogs::question(const std::string& text, const std::string& title,
                         QMessageBox::StandardButton byDefault) {
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), shownText(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setWindowModality(Qt::WindowModal);
    box.setDefaultButton(byDefault);
    box.setEscapeButton(QMessageBox::No);
    // Any result but Yes, Esc included, answers false.
    return box.exec() == QMessageBox::Yes;
}

bool QtDialogs::askDefaultNo(const std::string& text, const std::string& title) {
    return question(text, title, QMessageBox::No);
}

bool QtDialogs::review(const std::vector<std::string>& lines, bool cancelByDefault,
                       const std::string& title) {
    QStringList details;
    // Starts at 1 because the first line is the box's main text; 40 lines give 39 details.
    for (std::size_t i = 1; i < lines.size(); ++i)
        details << QString::fromStdString(lines[i]);
    QMessageBox box(
        cancelByDefault ? QMessageBox::Warning : QMessageBox::Question, QString::fromStdString(title),
        lines.empty() ? QString() : QString::fromStdString(lines.front()), QMessageBox::NoButton, m_parent);
    box.setWindowModality(Qt::WindowModal);
    // With 39 details, the first 30 show here and all 39 go to the detailed text. With 30 or
    // fewer, no detailed text is set, so no Show Details button appears.
    box.setInformativeText(details.mid(0, kReviewLinesShown).join('\n'));
    if (details.size() > kReviewLinesShown)
        box.setDetailedText(details.join('\n'));
    // Keys as on every button: Alt+C goes on, Alt+A or Esc cancels.
    auto* proceed = box.addButton("&Continue", QMessageBox::AcceptRole);
    auto* cancel = box.addButton("C&ancel", QMessageBox::RejectRole);
    box.setDefaultButton(cancelByDefault ? cancel : proceed);
    box.setEscapeButton(cancel);
    box.exec();
    // clickedButton is compared because exec returns an opaque value for added custom buttons.
    return box.clickedButton() == proceed;
}

} // namespace salvora::gui
