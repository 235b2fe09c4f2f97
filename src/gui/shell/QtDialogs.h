#pragma once

#include "common/Dialogs.h"

#include <QMessageBox>
#include <QPointer>
#include <QWidget>

namespace salvora::gui {

// The desktop's message boxes: the system's title and icons, OK for messages, Yes and No for questions.
// A box is modal to the main window only, so report previews stay usable while it is open.
class QtDialogs : public Dialogs {
public:
    explicit QtDialogs(QWidget* parent = nullptr) : m_parent(parent) {}

    // The window the boxes are centred on and modal to.
    void setParent(QWidget* parent) { m_parent = parent; }

    void show(Icon icon, const std::string& text, const std::string& title = kMessageTitle) override;
    bool ask(const std::string& text, const std::string& title = kMessageTitle) override;
    bool askDefaultNo(const std::string& text, const std::string& title = kMessageTitle) override;
    bool review(const std::vector<std::string>& lines, bool cancelByDefault,
                const std::string& title = kMessageTitle) override;
    bool askDestructive(const std::string& text, const std::string& title = kMessageTitle) override;

private:
    bool question(const std::string& text, const std::string& title, QMessageBox::StandardButton byDefault);

    QPointer<QWidget> m_parent;
};

} // namespace salvora::gui
