#pragma once

#include "common/Error.h"

#include <string>
#include <utility>

namespace salvora::entry {

// The prefixes of the screen's routines whose run-time errors are reported under their own name.
namespace routine {
inline constexpr const char* kSaveRecord = "Error in  frmDataMgmt-function SaveRecord: ";
inline constexpr const char* kGetTransData = "Error frmDataMgmt-function getTransData: ";
inline constexpr const char* kGetNextSelRec = "Error frmDataMgmt-function getNextSelRec: ";
inline constexpr const char* kSavePayment = "Error frmDataMgmt-function SavePayment: ";
inline constexpr const char* kGetPaymentTable = "Error frmDataMgmt-function getPaymentTable: ";
inline constexpr const char* kDispPayment = "Error frmDataMgmt-function DispPayment: ";
inline constexpr const char* kDispPayView = "Error frmDataMgmt-function DispPayView: ";
} // namespace routine

// A run-time error inside one of the screen's routines: it ends the user's action and is reported
// behind the routine's prefix rather than the handler's.
class RoutineError : public Error {
public:
    RoutineError(std::string prefix, const Error& cause)
        : Error(cause.number(), cause.description(), cause.source()), m_prefix(std::move(prefix)) {}

    const std::string& prefix() const noexcept { return m_prefix; }

private:
    std::string m_prefix;
};

// Runs a routine; its run-time error becomes a RoutineError with the routine's prefix. An error
// already named by an inner routine keeps that name.
template <typename Routine> decltype(auto) inRoutine(const char* prefix, Routine&& body) {
    try {
        return body();
    } catch (const RoutineError&) {
        throw;
    } catch (const Error& e) {
        throw RoutineError(prefix, e);
    } catch (const std::exception& e) {
        throw RoutineError(prefix, Error(0, e.what(), "Salvora"));
    }
}

} // namespace salvora::entry
