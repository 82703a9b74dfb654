// Paths the help pages use.
// MV_JS(Start)
sVideoPath = "";
sBitmapPath = "";
// MV_JS(End)
