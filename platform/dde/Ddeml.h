#pragma once

// The DDE client calls a second copy of the program makes to hand a command
// to the running copy: a client-only instance, string handles, a
// conversation with a service and topic, and an execute transaction. A
// conversation is a connection to the socket the serving copy listens on
// (see DdeServer.h); names compare without regard to case.

#include "platform/win32/base/WinTypes.h"

using PFNCALLBACK = HDDEDATA (*)(UINT type, UINT format, HCONV conv, HSZ hsz1, HSZ hsz2, HDDEDATA data,
                                 ULONG_PTR data1, ULONG_PTR data2);
struct CONVCONTEXT;
using PCONVCONTEXT = CONVCONTEXT*;

constexpr DWORD APPCMD_CLIENTONLY = 0x10;
constexpr UINT DMLERR_NO_ERROR = 0;
constexpr UINT DMLERR_INVALIDPARAMETER = 0x4006;
constexpr int CP_WINANSI = 1004;
constexpr UINT XTYP_EXECUTE = 0x4050;
constexpr DWORD TIMEOUT_ASYNC = 0xFFFFFFFF;

// The callback of a client-only instance is never called.
UINT DdeInitializeA(LPDWORD instance, PFNCALLBACK callback, DWORD commands, DWORD reserved);
BOOL DdeUninitialize(DWORD instance);

HSZ DdeCreateStringHandleA(DWORD instance, LPCSTR text, int codePage);
BOOL DdeFreeStringHandle(DWORD instance, HSZ text);

// NULL when no process serves the service and topic.
HCONV DdeConnect(DWORD instance, HSZ service, HSZ topic, PCONVCONTEXT context);
BOOL DdeDisconnect(HCONV conversation);

// XTYP_EXECUTE only: sends the bytes up to the first zero byte (or `length`)
// and returns at once, non-zero when they were handed over; with
// TIMEOUT_ASYNC `result` gets the transaction's id.
HDDEDATA DdeClientTransaction(LPBYTE data, DWORD length, HCONV conversation, HSZ item, UINT format, UINT type,
                              DWORD timeout, LPDWORD result);
