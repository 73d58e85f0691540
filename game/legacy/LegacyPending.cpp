// Placeholders while the front end's pieces are written; each goes when its piece lands.
