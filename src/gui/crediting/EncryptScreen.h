#pragma once

#include "crediting/EPassword.h"
#include "crediting/EncryptFlow.h"
#include "shell/Screen.h"

#include <array>
#include <filesystem>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace salvora::gui {

class DateEdit;
class DriveList;
class FolderList;
class MonthEdit;

// frmEncrypt: the create-crediting-file screen. The user ticks the categories, checks the crediting
// date and the months, answers the first-time-registration questions, picks a target folder and
// presses Proceed.
class EncryptScreen : public Screen {
    Q_OBJECT
public:
    explicit EncryptScreen(ScreenServices& services, QWidget* parent = nullptr);

    // Every time the screen becomes active: the registration modes are read again.
    void activate();

    const QString& targetFolder() const { return m_targetFolder; }
    // Points the folder list, and so the target folder, at a folder.
    void setFolder(const std::filesystem::path& folder);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct RegistrationOptions {
        QGroupBox* group = nullptr;
        QLabel* label = nullptr;
        QRadioButton* yes = nullptr;
        QRadioButton* no = nullptr;
    };

    void build();
    RegistrationOptions buildOptions(const char* name, int top);
    void load();
    QCheckBox* box(Category category) const;
    bool ticked(Category category) const;
    void applyMode(const RegistrationOptions& options, Category category, const std::string& mode);
    void categoryToggled(Category category, bool isTicked);
    void epfTicked();
    void socsoTicked();
    void optionNoChosen(crediting::RegistrationBody body);
    void showNote();
    void showEPassword(crediting::RegistrationBody body);
    void dialogClosed();
    void crDateLeft();
    bool monthLeft();
    void driveChosen(const std::filesystem::path& drive);
    void folderShown();
    void proceedClicked();
    void returnClicked();
    bool hasSocsoNumber() const;

    session::Session& m_session;
    data::AppFiles m_files;
    crediting::CrDateRange m_range;

    DateEdit* m_crDate = nullptr;
    std::array<QCheckBox*, kCategoryCount> m_boxes{};
    MonthEdit* m_epfMonth = nullptr;
    MonthEdit* m_socsoMonth = nullptr;
    MonthEdit* m_taxMonth = nullptr;
    MonthEdit* m_eisMonth = nullptr;
    RegistrationOptions m_epfOptions;
    RegistrationOptions m_socsoOptions;
    DriveList* m_drives = nullptr;
    QLabel* m_folderPath = nullptr;
    FolderList* m_folders = nullptr;
    QPushButton* m_proceed = nullptr;
    QPushButton* m_return = nullptr;
    QLineEdit* m_pvsEpfMode = nullptr;
    QLineEdit* m_pvsSocMode = nullptr;

    QString m_targetFolder;
    bool m_leaving = false;
    bool m_loaded = false;
    // The month field left last, until its check has run.
    MonthEdit* m_monthLeft = nullptr;
    bool m_monthLeftNoFuture = false;
};

} // namespace salvora::gui
