#include "shell/QtDialogs.h"

#include <QMessageBox>

namespace salvora::gui {

namespace {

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
    return QMessageBox::NoIcon;
}

} // namespace

void QtDialogs::show(Icon icon, const std::string& text, const std::string& title) {
    QMessageBox box(boxIcon(icon), QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Ok, m_parent);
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
    QMessageBox box(QMessageBox::Question, QString::fromStdString(title), QString::fromStdString(text),
                    QMessageBox::Yes | QMessageBox::No, m_parent);
    box.setWindowModality(Qt::WindowModal);
    box.setDefaultButton(byDefault);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace salvora::gui
