/*
 * Keeps one error number per thread, shared by all its queues.
 */
#include "queue.h"

namespace lafrance {

namespace {
thread_local int tErrorCode = 0;
}  // namespace

int ERRORCODE() { return tErrorCode; }
void setErrorCode(int code) { tErrorCode = code; }

}  // namespace lafrance
