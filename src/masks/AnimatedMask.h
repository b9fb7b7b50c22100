#pragma once
// The main panel's two mask-file actions. AMaskExport saves every frame of the animation, turned grey, as a
// mask file; AMaskImport replaces the animation with the frames of a mask file as grey pictures. Both end on
// frame 0. A file that cannot be read or written is reported with the host's message box; a mask file that is
// damaged is refused before the host changes. The export writes its file whole or not at all, naming the file
// and why in its message; a read-only file is refused before anything is done.
namespace lv {

void AMaskExport();
void AMaskImport();

}  // namespace lv
