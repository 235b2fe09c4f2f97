#pragma once

#include "SessionFrame.h"

namespace salvora::cli {

// `credit --to DIR [--date DD/MM/YYYY] [--include salary,epf,socso,tax,loans,eis,other] [--epf-month MM/YYYY]
// [--socso-month ..] [--tax-month ..] [--eis-month ..] [--reports DIR] [--allow-duplicate]
// [--accept-changes]`: the create-crediting-file screen's Proceed with the screen's field rules; the
// reports go to PDF files when --reports is given. A file that repeats one already written is refused
// unless --allow-duplicate; a file paying an employee into a changed bank account is refused unless
// --accept-changes.
SessionCommand creditCommand();

} // namespace salvora::cli
