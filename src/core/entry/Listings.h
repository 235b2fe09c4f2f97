#pragma once

#include "data/ClsSalvora.h"
#include "entry/RecordBrowser.h"
#include "report/Report.h"
#include "report/layouts/InquiryHeader.h"
#include "session/Session.h"

#include <optional>

namespace salvora::entry {

// The two inquiry listings of the month, filled and bound; a listing without lines is left out.
struct Listings {
    std::optional<report::Report> salary;
    std::optional<report::Report> loans;
};

// "Print" of the record list (btnVPrint): the list goes back to all employees by name (the salary
// listing reads it; the list was rebuilt when it was shown), the loan lines are staged afresh in
// tbl_RptLoan, and both listings are filled. The page shown stays as it is.
Listings printListings(RecordBrowser& list, const data::ClsSalvora& db, const session::Session& session,
                       const report::PrintStamp& stamp);

// The salary listing from tbl_MasterTxn as it stands; none when it has no lines.
std::optional<report::Report> salaryListing(const data::ClsSalvora& db, const session::Session& session,
                                            const report::PrintStamp& stamp);

// Refills tbl_RptLoan with the month's loan repayments, numbered by name, loan category and loan
// account, each with its loan description.
void stageLoanLines(const data::ClsSalvora& db);

// The loan listing from tbl_RptLoan as it stands; none when it has no lines.
std::optional<report::Report> loanListing(const data::ClsSalvora& db, const session::Session& session,
                                          const report::PrintStamp& stamp);

} // namespace salvora::entry
