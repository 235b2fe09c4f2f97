#pragma once

#include "common/Dialogs.h"

#include <QPointer>
#include <QWidget>

namespace salvora::gui {

// The desktop's message boxes: the system's title and icons, OK for messages, Yes and No for questions.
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

private:
    QPointer<QWidget> m_parent;
};

} // namespace salvora::gui
