// The data manager's electronic filing: the request the user interface
// posts, and the service's answer kept in the federal return.

#include "datatier/efile/EFileTransmission.h"
#include "datatier/efile/ServiceRequest.h"

#include <array>
#include <cctype>
#include <cstdio>
#include <memory>

#include "datatier/callbacks/UserInterface.h"
#include "datatier/config/MavletConfiguration.h"
#include "datatier/filenames/FileNameDictionary.h"
#include "datatier/io/FileName.h"
#include "datatier/model/DataBodies.h"
#include "datatier/model/DescHandles.h"
#include "datatier/model/FormFieldHandle.h"
#include "datatier/model/TaxDataMgr.h"
#include "datatier/model/TaxDataMgrHandle.h"
#include "datatier/model/TaxDataStoreHandle.h"
#include "datatier/model/TaxFormHandle.h"
#include "datatier/model/TaxReturnHandle.h"
#include "platform/openssl/OpenSsl.h"
#include "platform/win32/kernel/CrtFiles.h"
#include "platform/win32/kernel/PathSpace.h"

namespace EFileMgmt {

// Goes through the lines readServiceReply yields and fails as a whole: an unknown key, a second
// STATUS after a filled one, or an empty STATE_STATUS, REASON or STATE_REASON returns early while
// reply.status still holds its default, Unreadable. The submission may already be filled in by
// then, so a caller must test status before using it, as recordReply does.
EFileReply parseEFileReply(const std::string& text) {
    EFileReply reply;
    const auto lines = readServiceReply(text, "EFILE");
    if (!lines || lines->empty())
        return reply;
    std::string status;
    std::string stateStatus;
    std::vector<std::string> reasons;
    std::vector<std::string> stateReasons;
    for (const auto& [key, value] : *lines) {
        if (key == "STATUS" && status.empty())
            status = value;
        else if (key == "STATE_STATUS" && stateStatus.empty() && !value.empty())
            stateStatus = value;
        else if (key == "SUBMISSION")
            reply.submission = value;
        else if (key == "REASON" && !value.empty())
            reasons.push_back(value);
        else if (key == "STATE_REASON" && !value.empty())
            stateReasons.push_back(value);
        else
            return reply;
    }
    // Judges a status word together with its reasons: REJECTED with an empty list is Unreadable,
    // and so is an empty or unknown word. The comparison is exact, so "Accepted" is not taken for
    // ACCEPTED.
    const auto statusOf = [](const std::string& word, const std::vector<std::string>& why) {
        if (word == "ACCEPTED")
            return EFileReply::Accepted;
        if (word == "PENDING")
            return EFileReply::Pending;
        if (word == "REJECTED" && !why.empty())
            return EFileReply::Rejected;
        return EFileReply::Unreadable;
    };
    // The state's part is judged before reply.status is written, so a bad state answer spoils the
    // federal one too: STATUS=ACCEPTED with STATE_STATUS=REJECTED and no STATE_REASON leaves here
    // as Unreadable. Without a STATE_STATUS line state is Unreadable as well, but the test on the
    // empty word lets the reply through.
    const EFileReply::Status state = statusOf(stateStatus, stateReasons);
    if (!stateStatus.empty() && state == EFileReply::Unreadable)
        return reply;
    // statusOf has to look at the reasons before the next line moves them away.
    reply.status = statusOf(status, reasons);
    reply.reasons = std::move(reasons);
    if (reply.status != EFileReply::Unreadable) {
        reply.stateStatus = state;
        reply.stateReasons = std::move(stateReasons);
    }
    return reply;
}

} // namespace EFileMgmt

namespace DataMgmt {

namespace {

using namespace EFileMgmt;

// The topic transmitEFile opens once it has dealt with the service's answer.
constexpr int EFileStatusTopic = 411;

// The high half of a byte goes first, so 0x3F becomes "3f".
std::string hex(const unsigned char* bytes, std::size_t count) {
    static constexpr char Digits[] = "0123456789abcdef";
    std::string text;
    for (std::size_t i = 0; i < count; ++i) {
        text += Digits[bytes[i] >> 4];
        text += Digits[bytes[i] & 0x0F];
    }
    return text;
}

// The digest as 64 lowercase digits, since SHA-256 yields 32 bytes, or "" when OpenSSL reports a
// failure. The buffer has room for OpenSSL's largest digest; length says how much of it was
// filled.
std::string sha256(const std::string& text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (openssl::EVP_Digest(text.data(), text.size(), digest, &length, openssl::EVP_sha256(), nullptr) != 1)
        return "";
    return hex(digest, length);
}

// Every entry of every form copy of the return.
std::string returnDocument(const TaxReturnHandle& taxReturn) {
    // The declared encoding has to agree with the bytes of the field values, which are copied in
    // without conversion apart from xmlEscaped.
    std::string xml = "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Return year=\"2006\" type=\"" +
                      std::to_string(taxReturn.getType()) + "\">\n";
    for (TaxFormHandleIter forms = taxReturn.getTaxForms(); !forms.atEOL(); forms.next()) {
        const TaxFormHandle& form = forms.getTaxFormHandle();
        xml += " <Form id=\"" + std::to_string(form.getID().getImmutableID()) + "\" copy=\"" +
               std::to_string(form.getCopy()) + "\">\n";
        for (FormFieldHandleIter fields = form.getFields(); !fields.atEOL(); fields.next()) {
            const FormFieldHandle& field = fields.getFormFieldHandle();
            const std::string value = *field.getData(true);
            // An empty field leaves no element, but a form whose fields are all empty still gets
            // its Form element, so the copy shows in the document.
            if (!value.empty())
                xml += "  <Field id=\"" + std::to_string(field.getID().getImmutableID()) + "\">" +
                       xmlEscaped(value) + "</Field>\n";
        }
        xml += " </Form>\n";
    }
    return xml + "</Return>\n";
}

// The e-file documents exist only while the request is sent: in the
// user's own temporary folder, and removed whatever happened.
class RequestFiles {
public:
    ~RequestFiles() {
        for (const std::string& path : m_paths)
            _unlink(path.c_str());
    }
    // The file's Windows path, "" when it could not be written.
    std::string write(const std::string& name, const std::string& contents) {
        // GetTempPathA ends the folder with a backslash, so the name is appended as it stands.
        char folder[260] = "";
        if (GetTempPathA(sizeof folder, folder) == 0)
            return "";
        const std::string path = std::string(folder) + name;
        // Binary mode keeps "\n" as one byte. In text mode the C runtime would write "\r\n", and
        // the return file would no longer match the ReturnDigest computed from the string in
        // memory.
        crt::File file(crt::fopen(path.c_str(), "wb"));
        if (!file)
            return "";
        // Noted before the write, so that a half-written file is removed as well.
        m_paths.push_back(path);
        const bool written = std::fwrite(contents.data(), 1, contents.size(), file.get()) == contents.size();
        // fclose stands first in the condition so that it runs even after a short write. Its
        // result counts because buffered bytes may fail to reach the disk only then. release()
        // gives up the handle, which keeps crt::File from closing it a second time.
        return std::fclose(file.release()) == 0 && written ? path : "";
    }

private:
    std::vector<std::string> m_paths;
};

// Sets what transmitEFile and updateEFileStatus send alike; the submission id is left to them. The
// clientId call may also create the id and save the configuration.
void commonParameters(ServiceParameters& parameters, const TaxReturnHandle& federal,
                      MavletConfiguration& configuration) {
    parameters.set(kEFile_SoftwareId, "SoftwareId", softwareId(configuration));
    parameters.set(kEFile_TaxYear, "TaxYear", "2006");
    parameters.set(kEFile_FilingType, "FilingType", federal.isFileExtension() ? "1" : "2");
    parameters.set(kEFile_ReturnType, "ReturnType", "us");
    parameters.set(kEFile_ProgramVersion, "ProgramVersion", configuration.getVersion());
    parameters.set(kEFile_Edition, "Edition", configuration.getEditionCode());
    parameters.set(kEFile_ClientId, "ClientId", clientId(configuration));
}

// The answer about the state return filed along, kept beside the federal
// one; what the user is told of it ("" when the reply names no state).
std::string recordStateReply(TaxReturnHandle& federal, const EFileReply& reply) {
    // The return status stored is 1 while unanswered, 2 when rejected and 3 when accepted; the
    // transmission status is 1 while an answer is awaited and 0 once it is in. recordReply uses
    // the same numbers for the federal side.
    switch (reply.stateStatus) {
    case EFileReply::Accepted:
        federal.setMVInt8Property(EFileState::StateTransStatus, 0);
        federal.setMVInt8Property(EFileState::StateReturnStatus, 3);
        // Reasons from an earlier rejection must not outlive the acceptance.
        federal.setStringProperty(EFileState::StateRejectionMsgs, "");
        return "\n\nYour state return was accepted for electronic filing.";
    case EFileReply::Pending:
        federal.setMVInt8Property(EFileState::StateTransStatus, 1);
        federal.setMVInt8Property(EFileState::StateReturnStatus, 1);
        return "\n\nThe state has not answered about your state return yet.";
    case EFileReply::Rejected: {
        std::string reasons;
        for (const std::string& reason : reply.stateReasons)
            reasons += reason + "\n";
        federal.setMVInt8Property(EFileState::StateTransStatus, 0);
        federal.setMVInt8Property(EFileState::StateReturnStatus, 2);
        federal.setStringProperty(EFileState::StateRejectionMsgs, reasons);
        return "\n\nYour state return was rejected:\n\n" + reasons;
    }
    // Nothing is stored, so what an earlier reply recorded about the state stays. This is also the
    // way of a good federal answer that has no STATE_STATUS line.
    case EFileReply::Unreadable:
        break;
    }
    return "";
}

// The answer kept in the federal return and told to the user.
void recordReply(TaxReturnHandle& federal, const EFileReply& reply, UIBridgeMgmt::UserInterface& ui) {
    // The kind of filing picks the pair of status properties, so an extension's answer leaves the
    // return's own status alone, and the other way round. The rejection messages, filing type and
    // submission id have one property for both kinds.
    const bool extension = federal.isFileExtension();
    const char* transStatus = extension ? EFileState::ExtTransStatus : EFileState::FedTransStatus;
    const char* returnStatus = extension ? EFileState::ExtStatus : EFileState::FedReturnStatus;
    const char* what = extension ? "Your extension" : "Your federal return";
    std::string text;
    switch (reply.status) {
    case EFileReply::Accepted:
        federal.setMVInt8Property(transStatus, 0);
        federal.setMVInt8Property(returnStatus, 3);
        federal.setStringProperty(EFileState::FedRejectionMsgs, "");
        text = std::string(what) + " was accepted for electronic filing.";
        if (!reply.submission.empty())
            text += "\n\nSubmission " + reply.submission;
        break;
    case EFileReply::Pending:
        federal.setMVInt8Property(transStatus, 1);
        federal.setMVInt8Property(returnStatus, 1);
        text = std::string(what) + " was sent. The electronic filing service has not answered yet: check "
                                   "its status later.";
        break;
    case EFileReply::Rejected: {
        // Reasons are joined with a line break after each, and the same text is stored and shown:
        // "A" and "B" become "A\nB\n".
        std::string reasons;
        for (const std::string& reason : reply.reasons)
            reasons += reason + "\n";
        federal.setMVInt8Property(transStatus, 0);
        federal.setMVInt8Property(returnStatus, 2);
        federal.setStringProperty(EFileState::FedRejectionMsgs, reasons);
        text = std::string(what) + " was rejected by the electronic filing service:\n\n" + reasons +
               "\nCorrect what the rejection names and file again.";
        break;
    }
    case EFileReply::Unreadable:
        text = "The answer of the electronic filing service was incomplete or could not be read, so "
               "nothing is recorded as filed. Please check the status or file again later.";
        break;
    }
    if (reply.status != EFileReply::Unreadable) {
        federal.setMVInt8Property(EFileState::FilingType, extension ? 1 : 2);
        // The id kept is the one the service names, and updateEFileStatus sends it with a later
        // status check. A reply without SUBMISSION leaves the stored id as it was.
        if (!reply.submission.empty())
            federal.setStringProperty(EFileState::SubmissionId, reply.submission);
    }
    // Adds nothing after an Unreadable reply, because parseEFileReply then leaves stateStatus
    // Unreadable too.
    text += recordStateReply(federal, reply);
    // displayMessage needs a place for an answer; this message asks nothing, so the value is not
    // read.
    unsigned char answer = 0;
    ui.displayMessage(text, UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "EFile");
}

} // namespace

// Builds the parameters, writes the documents, posts them and records the answer, in that order.
// The e-file state is written only by recordReply at the end, so a failed write or a failed post
// leaves it as it was.
void TaxDataMgrHandle::transmitEFile(const TaxDataStoreHandle& store) {
    UIBridgeMgmt::UserInterface* ui = manager().getUserInterfaceHandle();
    TaxReturnHandle federal = federalReturnOf(store);
    MavletConfiguration* configuration = manager().getMavletConfiguration();
    if (ui == nullptr || federal.isEmpty() || configuration == nullptr)
        return;

    ServiceParameters parameters;
    commonParameters(parameters, federal, *configuration);
    // One id goes into the request, the manifest and the temporary file names, which ties them
    // together.
    const std::string submission = randomHexId();
    parameters.set(kEFile_SubmissionId, "SubmissionId", submission);
    const std::string document = returnDocument(federal);
    // The digest covers this very string, which is written to the file below. A change to document
    // between the two would make them disagree.
    parameters.set(kEFile_ReturnDigest, "ReturnDigest", sha256(document));

    RequestFiles files;
    const std::string returnFile = files.write("efile-" + submission + "-return.xml", document);
    // The manifest reads the software id, version and filing type back out of parameters, so
    // commonParameters has to run first. The filing type is "1" or "2" and the submission is
    // hexadecimal, so neither needs escaping.
    const std::string manifestFile =
        files.write("efile-" + submission + "-manifest.xml",
                    "<?xml version=\"1.0\" encoding=\"windows-1252\"?>\n<Manifest submission=\"" +
                        submission + "\" software=\"" + xmlEscaped(parameters.values[kEFile_SoftwareId]) +
                        "\" version=\"" + xmlEscaped(parameters.values[kEFile_ProgramVersion]) +
                        "\" filingType=\"" + parameters.values[kEFile_FilingType] + "\"/>\n");
    if (returnFile.empty() || manifestFile.empty()) {
        unsigned char answer = 0;
        ui->displayMessage("Mavlet could not prepare your return for electronic filing: its temporary folder "
                           "cannot be written.",
                           UIBridgeMgmt::UserInterface::InformationMessage, 1, answer, 0, "EFile");
        return;
    }
    // A file parameter carries the file's path, not its contents.
    parameters.set(kEFile_ReturnData, "ReturnData", returnFile);
    parameters.set(kEFile_Manifest, "Manifest", manifestFile);
    // A state return goes along with the federal one.
    for (TaxReturnHandleIter returns = store.getTaxReturns(); !returns.atEOL(); returns.next()) {
        const TaxReturnHandle& state = returns.getTaxReturnHandle();
        // The first return that is not federal is taken, and the break at the end of the loop
        // keeps out a second one: there is just one StateReturnData and one StateCode parameter.
        if (state.getType() == kFederalReturn)
            continue;
        const std::string stateFile =
            files.write("efile-" + submission + "-state.xml", returnDocument(state));
        if (stateFile.empty())
            break;
        std::string code = state.getTaxReturnDescriptor().getAbbreviation();
        // The code is sent in capitals, "ny" as "NY". The cast to unsigned char is needed because
        // toupper is undefined for the negative values a plain char can hold.
        for (char& c : code)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        parameters.set(kEFile_StateReturnData, "StateReturnData", stateFile);
        parameters.set(kEFile_StateCode, "StateCode", code);
        break;
    }

    const char* names[kEFile_ParameterCount];
    const char* values[kEFile_ParameterCount];
    // From here the arrays point into parameters, so no value may be set again before the user
    // interface has returned.
    parameters.fill(names, values);
    IOMgmt::FileNamePtr reply;
    const int result = ui->transmitEFile(configuration->getEFileURL("transmit"), names, values, reply);
    if (result != 0) {
        // The user interface told what went wrong; its progress window is ours to close.
        ui->closeModelessDisplay();
        return;
    }
    // A missing or empty reply file reads as "", which parses as Unreadable, so the user gets a
    // message in that case too.
    recordReply(federal, parseEFileReply(readReplyFile(reply)), *ui);
    showTopicById(store, Primitives::MVImmutableTopicIdentifier(EFileStatusTopic));
}

// Records through the same recordReply as a transmission, so the 1 and 1 stored for PENDING become
// 0 and 3 once the service answers ACCEPTED. An unreadable answer leaves the stored state alone.
void TaxDataMgrHandle::updateEFileStatus(const TaxDataStoreHandle& store, bool, bool) {
    UIBridgeMgmt::UserInterface* ui = manager().getUserInterfaceHandle();
    TaxReturnHandle federal = federalReturnOf(store);
    MavletConfiguration* configuration = manager().getMavletConfiguration();
    if (ui == nullptr || federal.isEmpty() || configuration == nullptr)
        return;
    ServiceParameters parameters;
    commonParameters(parameters, federal, *configuration);
    // With no id stored, an empty one is sent. It still counts as set, so fill passes a pointer to
    // "" and not null.
    parameters.set(kEFile_SubmissionId, "SubmissionId",
                   federal.propertyExists(EFileState::SubmissionId)
                       ? federal.getStringProperty(EFileState::SubmissionId)
                       : "");
    const char* names[kEFile_ParameterCount];
    const char* values[kEFile_ParameterCount];
    parameters.fill(names, values);
    // The reply file is named here before the request, whereas transmitEFile passes in a null
    // pointer.
    IOMgmt::FileNamePtr reply =
        FileNameMgmt::FileNameDictionaryMgr::getInstance().getFileNameDictionary().getWorkFile(
            "EFileResponse", "txt");
    if (ui->checkEFileStatus(configuration->getEFileURL("status"), names, values, reply) != 0) {
        ui->closeModelessDisplay();
        return;
    }
    recordReply(federal, parseEFileReply(readReplyFile(reply)), *ui);
}

} // namespace DataMgmt
