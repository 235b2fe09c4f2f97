#pragma once

#include "common/Dialogs.h"
#include "data/ClsSalvora.h"
#include "entry/EmployeeForm.h"
#include "entry/EmployeeStore.h"
#include "entry/EntryContext.h"
#include "entry/PaymentPanel.h"
#include "entry/RecordBrowser.h"
#include "rules/Limits.h"

#include <string>

namespace salvora::entry {

inline constexpr const char* kTitleView = "  Data Management - View Record";
inline constexpr const char* kTitleAdd = "  Data Management - Add Record";
inline constexpr const char* kTitleEdit = "  Data Management - View Record - Edit Record";
inline constexpr const char* kTitleUpload = "  Data Management - Upload Payroll Data";

// The panels of the screen; one is shown at a time.
enum class Panel { List = 1, Employee = 2, Upload = 3, UpdateChoice = 4, Payments = 5, View = 6 };

// Which of the employee panel's buttons show, and whether its "Return" is enabled.
struct EmployeeButtons {
    bool save = true;
    bool update = false;
    bool remove = false;
    bool returnEnabled = true;
};

// The read-only header of the update-choice and payment panels.
struct EmployeeHeader {
    std::string name;
    std::string idNo;
    std::string country;
};

// The read-only view of an employee (Payroll System Data).
struct EmployeeView {
    std::string empName;
    std::string empNo;
    std::string idLabel; // the identification type's description and " No : "
    std::string idNo;
    std::string status; // the marital status, at most seven characters
    std::string country;
    std::string acNo;
    std::string bank;
    Money salary;
};

// The working state of the data management screen: entry mode, snapshot, panels and buttons. Each
// user action is one call; its message, icon and focus come back as an Outcome (an empty message
// shows nothing), and the screen then shows the state read from the getters.
class DataMgmt {
public:
    DataMgmt(data::ClsSalvora db, EntryContext context, ContributionLimits limits);

    // The screen's load: defaults, and the list on the current record's page.
    void load();

    // Navigation bar.
    Outcome addRecord();
    void viewRecord();
    // "Upload Data": the upload panel, for the Payroll System Data type only.
    Outcome upData();
    // The upload panel's "Return".
    void setDefaultFrame();

    // Record list.
    void search(std::string_view text);
    void displayAll();
    // A double-click on a line of the page: opens the employee (nothing on the subtotal line).
    Outcome openLine(int line);
    RecordBrowser& list() { return m_list; }

    // Employee panel. The screen writes the fields into form() and calls the leaving rules of
    // EmployeeForm.h on it; these need the screen's state as well.
    EmployeeForm& form() { return m_form; }
    Outcome leaveAcNo();
    Outcome bankChanged();
    void icTypeChanged();
    Outcome saveRecord();
    Outcome updateRecord();
    Outcome deleteRecord(bool confirmed);
    Outcome returnFromEmployee();
    // Whether the employee panel holds values other than those it was opened or last saved with.
    bool hasUnsavedEdits() const;

    // Update-choice panel.
    Outcome updSalary();
    void updPayment();
    void updCancel();

    // Payment panel and the read-only view's payment pages.
    PaymentPanel& payments() { return m_payments; }
    Outcome savePayment(const PaymentEntry& entry);
    Outcome deletePayment(bool confirmed);
    Outcome returnFromPayments();
    void viewReturn();

    Panel panel() const { return m_panel; }
    // "Salary" shows the employee panel on top of the update-choice panel.
    bool overUpdateChoice() const { return m_overChoice; }
    const std::string& mode() const { return m_mode; }
    const std::string& title() const { return m_title; }
    bool navEnabled() const { return m_navEnabled; }
    bool viewRecEnabled() const { return m_viewRecEnabled; }
    bool addRecEnabled() const { return m_addRecEnabled; }
    bool upDataEnabled() const { return m_upDataEnabled; }
    const std::string& searchText() const { return m_searchText; }
    const EmployeeButtons& employeeButtons() const { return m_buttons; }
    const EmployeeHeader& header() const { return m_header; }
    const EmployeeView& view() const { return m_view; }
    const std::string& duplicateFlag() const { return m_duplicate; }

private:
    struct Snapshot {
        EmployeeForm form;
        std::string mode;
    };

    void show(Panel panel);
    void returnToList();
    void keepTransData();
    void rvsTransData();
    void assignLoaded(const SalaryRow& row);
    void copyHeader();
    RecordKey formKey() const;
    PaymentEmployee paymentEmployee() const;
    long long statutoryRows() const;
    void forcedCorrection(const std::string& mode);
    void openView(const RecordKey& key);

    data::ClsSalvora m_db;
    EntryContext m_context;
    ContributionLimits m_limits;
    EmployeeStore m_store;
    RecordBrowser m_list;
    PaymentPanel m_payments;

    EmployeeForm m_form;
    Snapshot m_snapshot;
    std::string m_mode;
    std::string m_duplicate;
    std::string m_loadedCountry = "MY";
    long long m_openedRow = 0;
    EmployeeHeader m_header;
    EmployeeView m_view;
    EmployeeButtons m_buttons;
    Panel m_panel = Panel::List;
    bool m_overChoice = false;
    std::string m_title = kTitleView;
    std::string m_searchText;
    bool m_navEnabled = true;
    bool m_viewRecEnabled = false;
    bool m_addRecEnabled = true;
    bool m_upDataEnabled = true;
};

} // namespace salvora::entry
