// The application's AutoSave as the user-interface bridges reach it.

#include "mainwindow/MavletPresentationModel.h"
#include "shell/MavletRetail.h"
#include "autosave/AutoSave.h"

bool MavletRetail::isAutoSaveInitialized() {
    return AutoSave::isInitialized();
}

int MavletRetail::getAutoSaveInterval() {
    return AutoSave::getInterval();
}

void MavletRetail::setAutoSaveInterval(int minutes) {
    AutoSave::setInterval(minutes);
}

int MavletRetail::enableAutoSave() {
    return AutoSave::enable();
}

void MavletRetail::disableAutoSave() {
    AutoSave::disable();
}

bool MavletRetail::isAutoSaveOff() {
    return AutoSave::isOff();
}

bool MavletRetail::isAutoSaveSuspended() {
    return AutoSave::isSuspended();
}

void MavletRetail::setAutoSaveSuspended(bool suspended) {
    AutoSave::setSuspended(suspended);
}

void MavletRetail::autoSave(int trigger) {
    if (UIMgmt::MavletPresentationModel* model = getPresentationModel())
        model->autoSave(trigger);
}
