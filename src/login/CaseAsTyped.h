#pragma once

class QLineEdit;

// Letters turn to lower (upper) case as they are typed, keeping the caret where it was.
void lowerCaseAsTyped(QLineEdit *edit);
void upperCaseAsTyped(QLineEdit *edit);
