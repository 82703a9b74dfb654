#include "printing/PrintMgr.h"

namespace PrintMgmt {

namespace {
PrintMgr* s_instance = nullptr;
}

PrintMgr* PrintMgr::getInstance() {
    if (s_instance == nullptr)
        s_instance = new PrintMgr();
    return s_instance;
}

void PrintMgr::freeInstance() {
    delete s_instance;
    s_instance = nullptr;
}

PrintMgr::~PrintMgr() {
    delete m_imp;
}

} // namespace PrintMgmt
