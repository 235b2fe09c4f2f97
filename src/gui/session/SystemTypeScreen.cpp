/*
 * Builds the system-type screen: the current type, the type on offer, a warning, a note row, and
 * Proceed and Return. load takes the caption from the session and the three texts from
 * session::systemTypeView, which works from session.strSource. Proceed passes the text of the
 * current-type field, together with the files and the session, to changeSystemType and follows the
 * returned step. Return goes straight to the utilities menu without a session call.
 */
#include "session/SystemTypeScreen.h"

#include "data/AppFiles.h"
#include "session/SystemType.h"
#include "shell/Banner.h"
#include "shell/BottomLine.h"
#include "shell/Controls.h"
#include "shell/Keys.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace salvora::gui {

namespace {

// Named label; its text defaults to empty for the labels that load fills in later.
QLabel* label(const char* name, const QString& text = {}) {
    auto* shown = new QLabel(text);
    shown->setObjectName(name);
    return shown;
}

} // namespace

SystemTypeScreen::SystemTypeScreen(ScreenServices& services)
    : Screen(services), m_curType(new QLineEdit), m_offered(label("lblAPType")),
      m_warning(label("lblProcNote")) {
    setObjectName("frmChangeType");
    m_curType->setObjectName("txtCurAPType");
    m_curType->setMaximumWidth(220);
    QFont bold = m_offered->font();
    bold.setBold(true);
    m_offered->setFont(bold);
    m_warning->setWordWrap(true);
    // The warning is shown in dark red, bold italic, and wraps within its two-column span.
    m_warning->setStyleSheet("color: #8B0000; font-weight: bold; font-style: italic;");
    auto* proceed = namedButton("btnProceed", "Proceed", kCommandButtonWidth);
    auto* cancel = namedButton("btnCancel", "Return", kCommandButtonWidth);
    setKeyRole(*proceed, KeyRole::Default);
    setKeyRole(*cancel, KeyRole::Cancel);

    auto* grid = new QGridLayout;
    grid->setVerticalSpacing(14);
    grid->setColumnStretch(1, 1);
    grid->addWidget(label("lblCurType", "Current System Type :"), 0, 0);
    grid->addWidget(m_curType, 0, 1);
    grid->addWidget(label("lblAPDesc", "Click \"Proceed\" to change to"), 1, 0);
    grid->addWidget(m_offered, 1, 1);
    // The warning spans both columns so that its wrapped text uses the full width of the form.
    grid->addWidget(m_warning, 2, 0, 1, 2);
    auto* note = new QHBoxLayout;
    note->setSpacing(4);
    note->addWidget(label("lblNote1", "For a sample of SVASCII.DAT file layout, please refer to"));
    note->addWidget(label("Label1", "User Guide"));
    note->addStretch();
    grid->addLayout(note, 3, 0, 1, 2);
    auto* form = new QHBoxLayout;
    form->addSpacing(90);
    form->addLayout(grid);
    form->addSpacing(90);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(proceed);
    buttons->addWidget(cancel);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new Banner("  Utilities - Change Salvora System Type"));
    layout->addSpacing(40);
    layout->addLayout(form);
    layout->addStretch();
    layout->addLayout(buttons);
    layout->addWidget(new BottomLine);

    connect(proceed, &QPushButton::clicked, this, &SystemTypeScreen::proceedClicked);
    connect(cancel, &QPushButton::clicked, this, &SystemTypeScreen::cancelClicked);
    // load runs after every widget exists, so it can set their texts; its failures are reported
    // under the Load Form prefix.
    load();
}

void SystemTypeScreen::load() {
    trapped("Error in  frmChangeType-Load Form: ", [&] {
        const auto& session = services().session;
        setWindowTitle(QString::fromStdString(session::screenCaption(session)));
        // The view supplies the current type, the offered type and the warning together, all
        // derived from strSource.
        const auto view = session::systemTypeView(session.strSource);
        m_curType->setText(QString::fromStdString(view.current));
        m_offered->setText(QString::fromStdString(view.offered));
        m_warning->setText(QString::fromStdString(view.warning));
    });
}

void SystemTypeScreen::proceedClicked() {
    trapped("Error in  frmChangeType-Click btnProceed: ", [&] {
        // The type sent is the text in m_curType as it stands when Proceed is pressed.
        follow(session::changeSystemType(data::AppFiles(services().appFolder), services().session,
                                         m_curType->text().toStdString(), dialogs()));
    });
}

void SystemTypeScreen::cancelClicked() {
    // Return builds its step directly, with no confirmation or session change.
    trapped("Error in  frmChangeType-Click btnCancel: ",
            [&] { follow(session::Step::done(session::Screen::UtilMenu)); });
}

} // namespace salvora::gui
