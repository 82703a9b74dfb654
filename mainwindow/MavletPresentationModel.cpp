#include "mainwindow/MavletPresentationModel.h"

namespace UIMgmt {

MavletPresentationModel::MavletPresentationModel() : m_colorPool("palette") {}

MavletPresentationModel::~MavletPresentationModel() = default;

} // namespace UIMgmt
