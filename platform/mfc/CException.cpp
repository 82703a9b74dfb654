/*
 * Throws the resource exception from the heap; the catcher frees it.
 */
#include "platform/mfc/CException.h"

void AfxThrowResourceException() {
    throw new CResourceException;
}
