-- Catalogue schema: test and demo data only. The program never creates or
-- changes anything; it only reads these tables.
SET NAMES utf8mb4;

CREATE TABLE TypGrupy (
  id INT NOT NULL PRIMARY KEY,
  nazwa VARCHAR(100) NULL,
  typ_tarnix7 INT NULL,
  silnik DOUBLE NULL,
  xi INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Grupa (
  id INT NOT NULL PRIMARY KEY,
  nazwa VARCHAR(200) NULL,
  typ INT NULL,
  xi INT NOT NULL DEFAULT 0,
  KEY grupa_typ (typ),
  KEY grupa_xi_nazwa (xi, nazwa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Firma (
  id INT NOT NULL PRIMARY KEY,
  nazwa VARCHAR(200) NULL,
  adres VARCHAR(300) NULL,
  xi INT NOT NULL DEFAULT 0,
  KEY firma_nazwa (nazwa)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Zrudlo (
  id INT NOT NULL PRIMARY KEY,
  nazwa VARCHAR(200) NULL,
  xi INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

-- xz is text on purpose: older catalogues hold empty strings there.
CREATE TABLE Maszyna (
  id INT NOT NULL PRIMARY KEY,
  nazwa VARCHAR(200) NULL,
  typ VARCHAR(200) NULL,
  grupa INT NULL,
  cena DOUBLE NULL,
  cena_data DATE NULL,
  uwagi TEXT NULL,
  xz VARCHAR(20) NULL,
  rok INT NULL,
  xi INT NOT NULL DEFAULT 0,
  KEY maszyna_grupa (grupa, xi),
  KEY maszyna_nazwa (nazwa, typ),
  -- every machine field a machine search reads, in its order: the search over
  -- all machines scans this key alone and stops at its limit
  KEY maszyna_szukaj (nazwa, typ, xi, grupa, cena)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Mas_Fir (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  firma INT NULL,
  maszyna INT NULL,
  typ INT NULL,
  xi INT NOT NULL DEFAULT 0,
  KEY masfir_maszyna (maszyna, typ, xi, firma),
  KEY masfir_firma (firma, maszyna)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Jednostki (
  id INT NOT NULL PRIMARY KEY,
  nazwa VARCHAR(50) NULL,
  xi INT NOT NULL DEFAULT 0
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Parametry (
  id INT NOT NULL PRIMARY KEY,
  nazwa VARCHAR(100) NULL,
  jednostka INT NULL,
  xi INT NOT NULL DEFAULT 0,
  KEY parametry_jednostka (jednostka)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Mas_Par (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  maszyna INT NULL,
  parametr INT NULL,
  par DOUBLE NULL,
  par_min DOUBLE NULL,
  par_max DOUBLE NULL,
  uwagi VARCHAR(200) NULL,
  typ INT NULL,
  xi INT NOT NULL DEFAULT 0,
  KEY maspar_maszyna (maszyna),
  KEY maspar_parametr (parametr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Gru_Par (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  Grupa INT NULL,
  parametr INT NULL,
  par DOUBLE NULL,
  xi INT NOT NULL DEFAULT 0,
  KEY grupar_grupa (Grupa),
  KEY grupar_parametr (parametr)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;

CREATE TABLE Mas_Pli (
  id INT NOT NULL AUTO_INCREMENT PRIMARY KEY,
  maszyna INT NULL,
  nazwa VARCHAR(200) NULL,
  typ INT NULL,
  xi INT NOT NULL DEFAULT 0,
  KEY maspli_maszyna (maszyna, xi, typ)
) ENGINE=InnoDB DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_polish_ci;
