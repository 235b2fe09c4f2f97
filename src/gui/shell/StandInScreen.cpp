#include "shell/StandInScreen.h"

#include "session/Caption.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace salvora::gui {

StandInScreen::StandInScreen(ScreenServices& services, QWidget* parent)
    : Screen(services, kLoginScreenSize, parent) {
    setWindowTitle(QString::fromUtf8(kLoginCaption.data(), static_cast<qsizetype>(kLoginCaption.size())));
    auto* message = new QLabel("The login screen comes next.");
    message->setAlignment(Qt::AlignCenter);
    auto* exit = new QPushButton("Exit");
    exit->setObjectName("btnExit");
    connect(exit, &QPushButton::clicked, this, [this] { navigator().closeScreen(); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Banner("  Salvora"));
    layout->addStretch();
    layout->addWidget(message);
    layout->addStretch();
    layout->addWidget(exit, 0, Qt::AlignRight);
    layout->addWidget(new BottomLine);
}

} // namespace salvora::gui
