#pragma once

#include "data/ClsSalvora.h"
#include "entry/RecordBrowser.h"
#include "report/Report.h"
#include "report/layouts/InquiryHeader.h"
#include "session/Session.h"

#include <functional>
#include <optional>

namespace salvora::entry {

// Shows one listing as soon as it is filled (a preview, or a PDF file); none when it has no lines.
using ShowListing = std::function<void(std::optional<report::Report>)>;

// "Print" of the record list (btnVPrint): the list goes back to all employees by name (the salary
// listing reads it; the list was rebuilt when it was shown), the salary listing is filled and shown, then
// the loan lines are staged afresh in tbl_RptLoan and the loan listing is filled and shown. The page
// shown stays as it is.
void printListings(RecordBrowser& list, const data::ClsSalvora& db, const session::Session& session,
                   const report::PrintStamp& stamp, const ShowListing& showSalary,
                   const ShowListing& showLoans);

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
