#pragma once

// Electronic filing through the user interface's server requests. The data
// tier assembles the request (the return and its manifest as two XML
// documents sent as file parts, and plain parameters), the user interface
// posts it, and the data tier reads the service's reply and keeps the
// answer in the federal return's e-file state (which EFileMgrHandle reads).
//
// The service answers in lines of text:
//
//     MAVLET-EFILE 1
//     STATUS=ACCEPTED | REJECTED | PENDING
//     SUBMISSION=<id>            (optional)
//     REASON=<text>              (one or more for REJECTED)
//     STATE_STATUS=ACCEPTED | REJECTED | PENDING
//                                (only for a state return filed along)
//     STATE_REASON=<text>        (one or more for a rejected state return)
//     END
//
// A reply that does not begin and end so, names no status or rejects
// (the federal or the state return) without a reason is unreadable:
// nothing is recorded as filed.

#include <string>
#include <vector>

namespace EFileMgmt {

// Where each parameter of the data tier's 25 stands (5 to 14 are unused).
enum EFileParameter {
    kEFile_ReturnData = 0,      // file: the return
    kEFile_Manifest = 1,        // file: what is sent, and by which program
    kEFile_StateReturnData = 2, // file, only with a state return filed along
    kEFile_SubmissionId = 3,
    kEFile_SoftwareId = 4,
    kEFile_TaxYear = 15,
    kEFile_FilingType = 16, // 1 an extension, 2 the return
    kEFile_ReturnType = 17,
    kEFile_ProgramVersion = 18,
    kEFile_StateCode = 19,
    kEFile_Edition = 20,
    kEFile_NotificationAddress = 21,
    kEFile_ClientId = 22,
    kEFile_ReturnDigest = 23, // SHA-256 of the return document
    kEFile_SignaturePin = 24, // only when the return has one
    kEFile_ParameterCount = 25
};

struct EFileReply {
    enum Status { Accepted, Rejected, Pending, Unreadable };
    Status status = Unreadable;
    std::string submission;
    std::vector<std::string> reasons;
    // The state return filed along; Unreadable when the reply names none.
    Status stateStatus = Unreadable;
    std::vector<std::string> stateReasons;
};

EFileReply parseEFileReply(const std::string& text);

// The federal return's e-file state, as EFileMgrHandle reads it.
namespace EFileState {
inline constexpr char FedTransStatus[] = "efile_fed_trans_status";
inline constexpr char ExtTransStatus[] = "efile_ext_trans_status";
inline constexpr char FedReturnStatus[] = "efile_fed_return_status";
inline constexpr char ExtStatus[] = "efile_ext_status";
inline constexpr char FilingType[] = "efile_filing_type";
inline constexpr char FedRejectionMsgs[] = "efile_fed_rejection_msgs";
inline constexpr char SubmissionId[] = "efile_submission_id";
inline constexpr char StateTransStatus[] = "efile_state_trans_status";
inline constexpr char StateReturnStatus[] = "efile_state_return_status";
inline constexpr char StateRejectionMsgs[] = "efile_state_rejection_msgs";
} // namespace EFileState

} // namespace EFileMgmt
