#pragma once

// Creates the eight windows through the application object, in their order; the first is the main window.
void CreateForms();
