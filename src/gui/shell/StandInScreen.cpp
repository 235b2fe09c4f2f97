/*
 * A screen under the given form name that holds the banner, a centred message between two
 * stretches, a right-aligned Return button and the bottom line. Return shows the screen named by
 * returnTo.
 */
#include "shell/StandInScreen.h"

#include "shell/Banner.h"
#include "shell/BottomLine.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace salvora::gui {

StandInScreen::StandInScreen(ScreenServices& services, const std::string& name, const QString& banner,
                             const std::string& returnTo, QWidget* parent)
    : Screen(services, kScreenSize, parent) {
    setObjectName(QString::fromStdString(name));
    // ScreenHost copies this title to the window when the screen is shown.
    setWindowTitle(QString::fromStdString(session::screenCaption(services.session)));
    auto* message = new QLabel("This screen is not available in this version yet.");
    message->setObjectName("lblStandIn");
    message->setAlignment(Qt::AlignCenter);
    auto* back = new QPushButton("Return");
    back->setObjectName("btnCancel");
    // returnTo is captured by value because the constructor's reference may be gone when the
    // button is clicked. An unknown name throws, and the trap shows the error.
    connect(back, &QPushButton::clicked, this, [this, returnTo] {
        trapped("Error " + objectName().toStdString() + "-Click btnCancel: ",
                [&] { navigator().showScreen(returnTo); });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Banner(banner));
    layout->addStretch();
    layout->addWidget(message);
    layout->addStretch();
    layout->addWidget(back, 0, Qt::AlignRight);
    layout->addWidget(new BottomLine);
}

} // namespace salvora::gui
