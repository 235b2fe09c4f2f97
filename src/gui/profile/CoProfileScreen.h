#pragma once

#include "common/Dialogs.h"
#include "profile/CoProfile.h"
#include "session/Session.h"
#include "shell/Screen.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class QComboBox;
class QFocusEvent;
class QPushButton;

namespace salvora::gui {

class FilteredLineEdit;

// frmCoProfile: the company's identity, debiting account and employer numbers. It opens from the login
// screen and always leaves back to it, so that the session values are loaded afresh; nothing is
// written before a confirmed save.
class CoProfileScreen : public Screen {
    Q_OBJECT
public:
    static constexpr const char* kName = "frmCoProfile";

    explicit CoProfileScreen(ScreenServices& services, QWidget* parent = nullptr);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using Rule = std::function<Outcome(profile::CoProfile&)>;
    using Value = std::string& (*)(profile::CoProfile&);

    void buildControls();
    void bindControls();
    void connectHandlers();
    void loadForm();
    void loadList(QComboBox* list, int type);

    // The profile takes the fields' texts and the lists' codes; the controls show the profile.
    void readForm();
    void showProfile();
    // One handler step: the rule runs on the form's values, the form shows the result and a refusal is
    // shown with the focus put back.
    void runRule(const Rule& rule);
    void keepGroupsConsistent();
    bool leaving(QObject* field, QFocusEvent* event);
    void focusField(const std::string& name);

    void save();
    void returnToLogin();
    void resetPassword();

    session::Session m_session;
    profile::CoProfile m_profile;

    FilteredLineEdit* m_coCode = nullptr;
    FilteredLineEdit* m_coName = nullptr;
    FilteredLineEdit* m_coAcNo = nullptr;
    QComboBox* m_epfAct = nullptr;
    QComboBox* m_mode = nullptr;
    FilteredLineEdit* m_coEPF = nullptr;
    QComboBox* m_socsoAct = nullptr;
    QComboBox* m_modeSocso = nullptr;
    FilteredLineEdit* m_coSocso = nullptr;
    QComboBox* m_taxAct = nullptr;
    FilteredLineEdit* m_coTaxHQ = nullptr;
    FilteredLineEdit* m_coTax = nullptr;
    QComboBox* m_state = nullptr;
    FilteredLineEdit* m_coPIC = nullptr;
    FilteredLineEdit* m_coTel = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_cancel = nullptr;
    QPushButton* m_resetPwd = nullptr;

    std::vector<std::pair<FilteredLineEdit*, Value>> m_texts;
    std::vector<std::pair<QComboBox*, Value>> m_lists;
    std::vector<std::pair<QWidget*, bool (*)(const profile::CoProfile&)>> m_switched;
    std::map<QObject*, std::function<void()>> m_leaveRules;
};

} // namespace salvora::gui
