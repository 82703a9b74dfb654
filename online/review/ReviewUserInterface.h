#pragma once

#include <cstdint>
#include <string>

namespace IOMgmt {
class FileNamePtr;
}

namespace ReviewMgmt {

// What the review wizard asks of the user interface: message boxes, new
// identifiers and the upload of a request to the review service.
class ReviewUserInterface {
public:
    virtual ~ReviewUserInterface() = default;

    // Type 0: information with OK, caption "Mavlet"; type 1: a Yes/No
    // question (button set 2 makes No the default), answer 1 Yes, 2 No.
    virtual void displayMessage(const std::string& text, unsigned char messageType, unsigned char buttons,
                                unsigned char& answer, int value, const std::string& helpKey);
    // The six pieces joined, shown as displayMessage does.
    virtual void displayMessageParts(const char* part1, const char* part2, const char* part3,
                                     const char* part4, const char* part5, const char* part6,
                                     unsigned char messageType, unsigned char buttons, unsigned char& answer,
                                     int value, const std::string& helpKey);
    // A new random identifier: "{" 8 "-" 4 "-" 4 "-" 4 "-" 12 "}" hexadecimal
    // digits, upper case when asked.
    virtual std::string createGUIDString(bool upperCase);
    // Posts the request file as the form field "ClientXMLData" to the review
    // service's address for the kind (1 client information, 2 return data)
    // and stores the reply body in the response file. True only for HTTP
    // status 200; otherwise the user is told why.
    virtual bool uploadForReview(std::int16_t kind, const IOMgmt::FileNamePtr& request,
                                 const IOMgmt::FileNamePtr& response);
};

// The instance the wizard uses: the one the program installed, else one of
// its own that shows plain message boxes and posts by itself.
ReviewUserInterface& getReviewUserInterface();
// Installs the program's (not owned; null goes back to the own one).
void setReviewUserInterface(ReviewUserInterface* userInterface);

} // namespace ReviewMgmt
